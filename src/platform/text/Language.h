#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/text/Catalogue.h"
#include "platform/text/NumberFormat.h"
#include "platform/text/SystemLocale.h"

namespace om {

class Assets;
class PrefStore;

// A language the game is written in: its code, which names its catalogue (lang/CODE.po in
// the asset folder), and its name as its own readers write it, for the settings' list.
struct LanguageInfo {
    const char* code;
    const char* name;
};

// The owner of the player's language: which one the texts are in and how numbers are
// written. It follows the device's languages until the player chooses one in the settings;
// the choice lives in the store under kPrefKey ("" follows the device). One exists with
// each engine, reached through Current().
class Language {
  public:
    static constexpr const char* kPrefKey = "Language";
    static constexpr const char* kEnglish = "en";

    Language(const Assets& assets, SystemLocale system);
    ~Language();
    Language(const Language&) = delete;
    Language& operator=(const Language&) = delete;

    // The language of the engine that runs; nullptr when none does (the texts are English).
    static Language* Current();

    // English first, then the others in the order the settings list them.
    static const std::vector<LanguageInfo>& Available();
    static bool IsAvailable(const std::string& code);

    // The code of the language in use.
    const std::string& Code() const { return code; }
    // What the player chose; empty while the game follows the device.
    const std::string& Chosen() const { return chosen; }
    // The language the device asks for, of those available.
    const std::string& DeviceCode() const { return deviceCode; }
    const Catalogue& Messages() const { return *messages; }
    const NumberFormat& Numbers() const { return numbers; }

    // Reads the player's choice from the store, which keeps every later one. A stored
    // code the game has no catalogue for is said in one line and left in the store, and
    // the device's language is used.
    void Bind(PrefStore& store);
    // The player's choice: a code of Available, or "" to follow the device. An unknown code
    // changes nothing and returns false.
    bool Choose(const std::string& languageCode);

    // Runs after every change of the language in use, with the catalogue of the language
    // before, so that what shows a text can show it again.
    void OnChange(std::function<void(const Catalogue& before)> fn) { onChange = std::move(fn); }

  private:
    void Apply();
    const Catalogue& Load(const std::string& languageCode);

    const Assets& assets;
    SystemLocale system;
    std::string deviceCode;
    std::string chosen;
    std::string code;
    PrefStore* store = nullptr;
    std::map<std::string, Catalogue> loaded;
    const Catalogue* messages = nullptr;
    NumberFormat numbers;
    std::function<void(const Catalogue&)> onChange;
    static Language* current;
};

}  // namespace om
