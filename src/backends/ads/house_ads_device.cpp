/*
 * Builds the house ads out of interface objects under one overlay canvas: a banner strip, and
 * full-screen cards fed from a queue. A request for a card goes into the queue and is shown at
 * once if no card is up. When a card ends, its callback removes it, tells the requester and moves
 * on to the next request. Listeners of OnFullScreenAd hear true once a card is built and false
 * when it ends.
 */
#include "backends/ads/house_ads_device.hpp"

#include <utility>

#include "platform/localization/localization.hpp"

namespace backends {
namespace {

using engine::GameObject;
using engine::Vec2;

constexpr engine::Color kStripColor{0.05f, 0.05f, 0.08f, 0.95f};
constexpr engine::Color kCardColor{0.04f, 0.04f, 0.07f, 1};
constexpr engine::Color kAccent{1.0f, 0.78f, 0.1f, 1};
constexpr engine::Color kButtonFace{0.85f, 0.86f, 0.9f, 1};
constexpr Vec2 kBannerPicture{120, 64};
constexpr Vec2 kCardPicture{640, 320};

// A part of the overlay: its rect between `anchorMin` and `anchorMax` of the parent, pivoted at
// `pivot`, moved by `at` and grown by `size`.
GameObject& Part(GameObject& parent, const char* name, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 at, Vec2 size) {
  GameObject& part = parent.engine().CreateObject(name, &parent.scene());
  part.transform().SetParent(&parent.transform(), false);
  auto& rect = part.AddComponent<engine::RectTransform>();
  rect.anchorMin = anchorMin;
  rect.anchorMax = anchorMax;
  rect.pivot = pivot;
  rect.anchoredPosition = at;
  rect.sizeDelta = size;
  return part;
}

// One point serves as both anchors and pivot, so the part keeps a fixed size and `at` is its
// distance from that point of the parent. With anchor {1, 0.5} and at {-20, 0}, the right edge
// sits 20 inside the parent's right edge.
GameObject& Pinned(GameObject& parent, const char* name, Vec2 anchor, Vec2 at, Vec2 size) {
  return Part(parent, name, anchor, anchor, anchor, at, size);
}

engine::Text& Words(GameObject& part, localization::Words words, int fontSize, engine::Color color) {
  auto& label = part.AddComponent<engine::Text>();
  label.fontSize = fontSize;
  label.alignment = engine::TextAlignment::MiddleCenter;
  label.color = color;
  localization::Show(&label, std::move(words));
  return label;
}

void Picture(GameObject& parent, const char* name, Vec2 anchor, Vec2 at, Vec2 size, const ads::HouseOffer& offer) {
  // An offer without a picture leaves no empty object behind.
  if (!offer.drawPicture) return;
  offer.drawPicture(Pinned(parent, name, anchor, at, size).AddComponent<engine::LineArt>(), size);
}

}  // namespace

GameObject& HouseAdsDevice::Overlay() {
  // The handle is checked on each call, so an overlay that has been destroyed is simply built
  // again.
  if (GameObject* overlay = overlay_.get()) return *overlay;
  GameObject& overlay = engine_.CreateObject("House Ads");
  overlay.AddComponent<engine::Canvas>().sortOrder = kSortOrder;
  engine_.KeepAlive(overlay);
  overlay_ = &overlay;
  return overlay;
}

void HouseAdsDevice::ShowBanner(ads::BannerPosition position, ads::BannerType) {
  HideBanner();  // a second request shows the offer of the moment
  const bool top = position == ads::BannerPosition::Top;
  // The strip stretches over the parent's whole width at this edge. Its pivot lies on the same
  // edge, so its height grows inwards from there.
  const Vec2 edge{0.5f, top ? 1.0f : 0.0f};
  GameObject& strip =
      Part(Overlay(), "House Banner", {0, edge.y}, {1, edge.y}, edge, {0, 0}, {0, ads::kTopBannerHeight});
  strip.AddComponent<engine::Image>().color = kStripColor;
  // Remembered before the offer is looked at, so that HideBanner also finds the strip that has no
  // offer.
  banner_ = &strip;
  const std::optional<ads::HouseOffer> offer = ads::Ads().CurrentHouseOffer();
  Words(Pinned(strip, "House Banner Tag", {0, 0.5f}, {20, 0}, {260, 60}), {"ads.houseTag"}, 26, kAccent);
  if (!offer) {
    Words(Part(strip, "House Banner Caption", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-600, 0}), {"ads.allOwned"}, 30,
          engine::Color::White());
    return;
  }
  Picture(strip, "House Banner Picture", {0, 0.5f}, {300, 0}, kBannerPicture, *offer);
  // The caption is 800 narrower than the strip and moved 60 right, which leaves 460 free on the
  // left and 340 on the right. That clears the picture, which ends at 420, and the button, which
  // reaches 240 in from the right.
  Words(Part(strip, "House Banner Caption", {0, 0}, {1, 1}, {0.5f, 0.5f}, {60, 0}, {-800, 0}), offer->caption, 30,
        engine::Color::White());
  GameObject& open = Pinned(strip, "House Banner Button", {1, 0.5f}, {-20, 0}, {220, 60});
  open.AddComponent<engine::Image>().color = kButtonFace;
  // The click takes its own copy of the offer's action, since the offer itself is gone when this
  // method returns.
  open.AddComponent<engine::Button>().onClick.Subscribe([show = offer->open] {
    if (show) show();
  });
  Words(Part(open, "Caption", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}), {"ads.seeOffer"}, 28,
        engine::Color::Black());
}

void HouseAdsDevice::HideBanner() {
  if (GameObject* strip = banner_.get()) engine_.Destroy(strip);
  banner_ = nullptr;
}

void HouseAdsDevice::ShowInterstitial(ads::InterstitialClosed closed) {
  // An interstitial has no outcome to pass on, so the completed flag is dropped and the caller
  // gets the advertiser's name.
  Enqueue({HouseAdCard::Kind::Interstitial, [closed = std::move(closed)](bool) {
             if (closed) closed(kAdvertiser);
           }});
}

void HouseAdsDevice::ShowRewardedVideo(ads::RewardedVideoCompleted completed) {
  Enqueue({HouseAdCard::Kind::RewardedVideo, [completed = std::move(completed)](bool watched) {
             if (completed) completed(watched);
           }});
}

void HouseAdsDevice::Enqueue(Request request) {
  waiting_.push_back(std::move(request));
  // With a card up, the request stays in the queue until that card's ended callback calls
  // ShowNext.
  if (!card_) ShowNext();
}

void HouseAdsDevice::ShowNext() {
  if (waiting_.empty()) return;
  Request request = std::move(waiting_.front());
  waiting_.pop_front();
  const bool video = request.kind == HouseAdCard::Kind::RewardedVideo;

  GameObject& face = Part(Overlay(), "House Ad Card", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  face.AddComponent<engine::Image>().color = kCardColor;  // it takes every press meant for the game
  auto& card = face.AddComponent<HouseAdCard>();
  card.kind = request.kind;
  Words(Pinned(face, "House Ad Title", {0.5f, 1}, {0, -120}, {1400, 100}),
        {video ? "ads.videoTitle" : "ads.interstitialTitle"}, 64, kAccent);
  // Asked for when the card appears, not when it was requested, so a request that waited shows the
  // offer current by then.
  const std::optional<ads::HouseOffer> offer = ads::Ads().CurrentHouseOffer();
  if (offer) {
    Picture(face, "House Ad Picture", {0.5f, 0.5f}, {0, 80}, kCardPicture, *offer);
    Words(Pinned(face, "House Ad Caption", {0.5f, 0.5f}, {0, -140}, {1400, 70}), offer->caption, 40,
          engine::Color::White());
  } else {
    Words(Pinned(face, "House Ad Caption", {0.5f, 0.5f}, {0, 0}, {1400, 70}), {"ads.allOwned"}, 40,
          engine::Color::White());
  }
  // Left without words here: the card fills in the countdown when it starts, and the button's
  // caption when closing is first allowed.
  card.countdown = &Words(Pinned(face, "House Ad Countdown", {0.5f, 0}, {0, 200}, {800, 60}), {}, 36, kAccent);
  GameObject& close = Pinned(face, "House Ad Close Button", {1, 1}, {-40, -40}, {240, 80});
  close.AddComponent<engine::Image>().color = kButtonFace;
  auto& button = close.AddComponent<engine::Button>();
  card.closeButton = &button;
  card.closeCaption =
      &Words(Part(close, "Caption", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}), {}, 32, engine::Color::Black());
  button.onClick.Subscribe([self = engine::Handle<HouseAdCard>(&card)] {
    if (self) self->Close();
  });
  // Matches the card's initial state. HouseAdCard only touches the button on a change, so a button
  // left active would stay visible through the wait.
  close.SetActive(false);
  card_ = &card;

  std::weak_ptr<HouseAdsDevice*> device = self_;
  // Runs from HouseAdCard::Close. The face is destroyed even if the device is gone, but then
  // nobody is told. Otherwise card_ is cleared and the false signal raised before the requester's
  // callback, so that callback already finds the ad over.
  card.ended = [device, face = engine::Handle<GameObject>(&face), ended = std::move(request.ended)](bool completed) {
    const std::shared_ptr<HouseAdsDevice*> alive = device.lock();
    if (face) face->engine().Destroy(face.get());
    if (!alive) return;
    (*alive)->card_ = nullptr;
    ads::Advertisements::OnFullScreenAd.Raise(false);
    ended(completed);
    if (const std::shared_ptr<HouseAdsDevice*> still = device.lock()) (*still)->ShowNext();
  };
  ads::Advertisements::OnFullScreenAd.Raise(true);
}

}  // namespace backends
