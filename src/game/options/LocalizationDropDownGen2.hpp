#pragma once
// The language chooser: once the localization package is ready, one option per available locale
// (by its own name), the selected one chosen; picking another selects it in the package, which
// keeps the choice.
#include "platform/engine/engine.hpp"

class LocalizationDropDownGen2 : public engine::Component {
 public:
  engine::Handle<engine::Dropdown> dropdown;

  void LocaleSelected(int index);

  void OnStarted() override;

 private:
  engine::Routine Fill();
};
