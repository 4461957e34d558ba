// The garage kill test's child: buys one item after another with the garage's BuyProperty, in the
// profile named on the command line, printing each item's number once its purchase has returned,
// until it is killed. Item n is "OwnedThing" + n at kPrice coins; a run goes on after the last item
// the profile owns, from the balance it holds (kStartBalance in a new profile). A purchase the
// profile could not save (its disk full) prints "not saved" and the item's number and is tried again
// a moment later, once the buyer has checked that it took nothing; it ends the buyer (status 1) if it
// did.
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <string>
#include <thread>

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
  // A file grown past the process's size limit (the test's full disk) fails its write instead of
  // ending the buyer. The test reads the buyer's numbers, so its log would only fill the test's output.
  std::signal(SIGXFSZ, SIG_IGN);
  engine::Log().SetSink([](engine::LogLevel, std::string_view) {});
  engine::EngineOptions options;
  options.preferences = engine::OpenPreferences(argv[1]);
  engine::Engine e(std::move(options));
  if (!e.preferences().HasKey("Currency")) e.preferences().SetInt("Currency", kStartBalance);
  KZ_ModHandler& garage = e.CreateObject("Garage").AddComponent<KZ_ModHandler>();
  int32_t first = 0;
  while (e.preferences().HasKey("OwnedThing" + std::to_string(first))) ++first;
  for (int32_t i = first;;) {
    const std::string item = "OwnedThing" + std::to_string(i);
    const int32_t balance = e.preferences().GetInt("Currency");
    const bool bought = garage.BuyProperty(kPrice, item);
    if (!bought && (e.preferences().HasKey(item) || e.preferences().GetInt("Currency") != balance)) return 1;
    const std::string line = (bought ? "" : "not saved ") + std::to_string(i) + "\n";
    if (write(STDOUT_FILENO, line.data(), line.size()) != static_cast<ssize_t>(line.size())) return 1;
    if (bought)
      ++i;
    else
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return 0;
}
