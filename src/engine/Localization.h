#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/CallbackList.h"

namespace Engine {

struct Language {
    std::string Name;
    std::string Code;
};

// One table of terms: its languages in column order, each term's text per language, and the names of the assets
// (pictures, fonts) its terms name. A key may carry a specialisation in brackets ("title[touch]"); asking for the
// plain key gives its plain text, else its first specialised one.
class LanguageSource {
public:
    const std::vector<Language>& Languages() const { return languages; }
    // -1 when the source has no such language.
    int GetLanguageIndexFromCode(std::string_view code) const;
    // A code the source already has keeps its place and takes the new name.
    void AddLanguage(Language language);

    // Ignored for a code the source does not have.
    void SetTranslation(std::string_view key, std::string_view code, std::string text);
    // None when the term is missing or has no text in that language.
    std::optional<std::string> TryGetTranslation(std::string_view key, std::string_view code) const;
    // The plain keys, sorted.
    std::vector<std::string> GetTermsList() const;

    // Replace: the table's language columns become the source's languages (named by their "system_language"
    // text) and its rows its only terms. Merge: columns of codes the source lacks are ignored, and each row's
    // texts replace the term's texts in those languages (an empty cell keeps the old text); other terms stay.
    enum class ImportMode { Replace, Merge };
    // A comma-separated table headed "Key", "Type", "Desc" (or "Description"), then one column per language code
    // (a leading "$" dropped), and at least one row of terms. Empty on success; otherwise the error text, and the
    // source is unchanged.
    std::string ImportCsv(std::string_view csv, ImportMode mode);

    void AddAsset(std::string name);
    bool HasAsset(std::string_view name) const { return assets.contains(name); }
    // The asset loaded by T::FromAsset(name) (a Texture, a Font); null when the source does not hold the name.
    template <class T>
    auto GetAsset(std::string_view name) const -> decltype(T::FromAsset(name)) {
        return HasAsset(name) ? T::FromAsset(name) : nullptr;
    }

private:
    // Texts by language index.
    using Texts = std::vector<std::string>;
    // The texts of the plain key (under "") and of each specialisation.
    using Term = std::map<std::string, Texts, std::less<>>;

    std::vector<Language> languages;
    std::map<std::string, Term, std::less<>> terms;
    std::set<std::string, std::less<>> assets;
};

// The localisation service: the sources of terms (the first, global one loaded on first use from the shipped table
// "Localization/Terms" with the last downloaded table merged over it), the current language, and re-localisation
// of every localised object.
// The current language at start is SOLITAIRE_LANGUAGE, else the stored choice, else the system's (LC_ALL, LC_MESSAGES,
// LANG) when the table has it, else English. Main thread only.
class LocalizationManager {
public:
    // In the current language, else English, else the term itself.
    static std::string GetTranslation(std::string_view term);
    static std::string GetTranslation(std::string_view term, std::string_view languageCode);

    // The global source's languages, in table order.
    static std::vector<std::string> GetAllLanguages();
    static std::vector<std::string> GetAllLanguagesCode();

    static std::string CurrentLanguageCode();
    static std::string CurrentLanguage();
    // Stores the choice and re-localises at once; a code the global source lacks is refused with a warning.
    static void SetCurrentLanguageCode(const std::string& code);

    // Raised after every re-localisation.
    static CallbackList<>& OnLocalizeEvent();
    // Every localised object subscribes here to be re-localised (true: even when its language did not change).
    static CallbackList<bool>& OnLocalizeObjects();
    // Re-localises every localised object, then raises OnLocalizeEvent.
    static void LocalizeAll(bool force);

    // A table of terms to fetch and merge over the shipped ones (and over the table of an earlier address). Its
    // table is kept in the data folder and merged again at every start, so it is fetched only once.
    static void SetLocalizationUrl(const std::string& url);

    static LanguageSource& GlobalSource();
    static const std::vector<LanguageSource*>& Sources();

    // Drops the sources and the current language; the next use loads them again (each test starts so).
    static void Reload();
};

} // namespace Engine
