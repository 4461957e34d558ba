/*
 * Fills a Probe from an open AssetReader, one Read per field. A field missing from the file leaves
 * the member's default in place.
 */
#pragma once
// A settings type with one field of every kind the reader offers, for the loader's tests.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/engine.hpp"

namespace engine {

struct ProbeItem {
  int32_t price = 0;
  std::shared_ptr<const Template> model;
};

// Several defaults differ from zero, so a reader that cleared absent fields would be noticed.
struct Probe final : Asset {
  int32_t count = 3;
  uint32_t mask = 0;
  float speed = 1.5f;
  bool on = true;
  std::string label = "default";
  std::shared_ptr<const AudioClip> clip;
  std::vector<std::shared_ptr<const AudioClip>> clips;
  std::vector<ProbeItem> items;
};

// Every member needs its Read here, since a field in the file that no one reads is reported as
// unknown.
inline std::shared_ptr<Asset> ParseProbe(AssetReader& in) {
  auto probe = std::make_shared<Probe>();
  in.Read("count", probe->count);
  in.Read("mask", probe->mask);
  in.Read("speed", probe->speed);
  in.Read("on", probe->on);
  in.Read("label", probe->label);
  in.Read("clip", probe->clip);
  in.Read("clips", probe->clips);
  // The lambda runs once per array element, with a reader for that element.
  in.Read("items", probe->items, [](AssetReader& item, ProbeItem& record) {
    item.Read("price", record.price);
    item.Read("model", record.model);
  });
  return probe;
}

}  // namespace engine
