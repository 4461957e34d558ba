/*
 * Fills a dropdown with the available languages and passes the player's choice on to the
 * localization package. The work runs as a routine because the list can only be read after the
 * package has initialized.
 */
#include "game/options/LocalizationDropDownGen2.hpp"

#include <string>
#include <vector>

#include "platform/localization/localization.hpp"

void LocalizationDropDownGen2::OnStarted() { StartRoutine(Fill()); }

engine::Routine LocalizationDropDownGen2::Fill() {
  localization::Localization& languages = engine().Get<localization::Localization>();
  co_await languages.InitializationOperation();
  // Looked up after the wait, so a dropdown that went away in the meantime ends the routine.
  engine::Dropdown* list = dropdown.get();
  if (!list) co_return;
  std::vector<std::string> names;
  // Stays at the first entry when no locale is selected.
  int chosen = 0;
  const std::vector<localization::Locale>& locales = languages.availableLocales();
  const localization::Locale* selected = languages.selectedLocale();
  for (size_t i = 0; i < locales.size(); ++i) {
    names.push_back(locales[i].name);
    if (selected && locales[i].identifier == selected->identifier) chosen = static_cast<int>(i);
  }
  list->setOptions(std::move(names));
  list->SetValueWithoutNotify(chosen);
  list->RefreshShownValue();
  // Only now, so that showing the current choice does not select it again.
  engine::Handle<LocalizationDropDownGen2> self = this;
  // The listener holds a handle instead of this, so a dropdown that outlives the chooser calls
  // nothing.
  list->onValueChanged.Subscribe([self](int index) {
    if (LocalizationDropDownGen2* chooser = self.get()) chooser->LocaleSelected(index);
  });
}

// The index fits because Fill adds one option per locale, in order and without skipping any.
void LocalizationDropDownGen2::LocaleSelected(int index) {
  engine().Get<localization::Localization>().SelectLocale(index);
}
