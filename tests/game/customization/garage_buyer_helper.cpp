// The garage kill test's child: buys one item after another with the garage's BuyProperty, in the
// profile named on the command line, printing each item's number once its purchase has returned,
// until it is killed. Item n is "OwnedThing" + n at kPrice coins; a run goes on after the last item
// the profile owns, from the balance it holds (kStartBalance in a new profile).
#include <unistd.h>

#include <cstdio>
#include <string>

#include "game/customization/KZ_ModHandler.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/prefs/open_preferences.hpp"

namespace {
constexpr int32_t kPrice = 3;
constexpr int32_t kStartBalance = 1'000'000;
}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <profile path>\n", argv[0]);
    return 2;
  }
  engine::EngineOptions options;
  options.preferences = engine::OpenPreferences(argv[1]);
  engine::Engine e(std::move(options));
  if (!e.preferences().HasKey("Currency")) e.preferences().SetInt("Currency", kStartBalance);
  KZ_ModHandler& garage = e.CreateObject("Garage").AddComponent<KZ_ModHandler>();
  int32_t first = 0;
  while (e.preferences().HasKey("OwnedThing" + std::to_string(first))) ++first;
  for (int32_t i = first;; ++i) {
    if (!garage.BuyProperty(kPrice, "OwnedThing" + std::to_string(i))) return 1;
    const std::string line = std::to_string(i) + "\n";
    if (write(STDOUT_FILENO, line.data(), line.size()) != static_cast<ssize_t>(line.size())) return 1;
  }
  return 0;
}
