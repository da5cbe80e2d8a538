/*
 * Loads the term tables, picks the start language and answers translation requests, telling
 * subscribers when texts change. Nearly every request goes through Loaded, which builds the single
 * Service on first use: shipped terms first, the cached download merged over them, then the
 * language chosen from what the table offers. A later download rebuilds the global source and
 * forces a re-localisation. Within a source, texts are stored by language index, so the order of
 * the languages must stay fixed once texts exist.
 */
#include "engine/Localization.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "engine/TermsDownload.h"
#include "lib/Csv.h"

namespace Engine {
namespace {

constexpr std::string_view DefaultLanguageCode = "en";
constexpr std::string_view LanguagePreference = "Localization_LanguageCode";
// The terms that name each language and its assets in its own column.
constexpr std::string_view LanguageNameTerm = "system_language";
// The texts of these terms are asset names, which LoadShippedTerms collects for each language.
constexpr std::array<std::string_view, 2> AssetTerms{"system_language_image", "system_font_labels"};

// "title[touch]" is the term "title" specialised for "touch".
std::pair<std::string_view, std::string_view> SplitSpecialisation(std::string_view key) {
    // Splits at the last bracket: "title[touch]" has 12 characters with '[' at 5, so 12 - 5 - 2 =
    // 5 characters remain for "touch". A key without a closing bracket at its end is wholly plain.
    const size_t open = key.rfind('[');
    if (open == std::string_view::npos || !key.ends_with(']'))
        return {key, {}};
    return {key.substr(0, open), key.substr(open + 1, key.size() - open - 2)};
}

std::string_view LanguageCodeOfColumn(std::string_view heading) {
    return heading.starts_with('$') ? heading.substr(1) : heading;
}

// The size is tested first so that the indexing is valid. ImportCsv relies on these three columns
// when it reads languages from column 3 on.
std::string HeaderError(const std::vector<std::string>& header) {
    const bool valid = header.size() >= 3 && header[0] == "Key" && header[1] == "Type" &&
                       (header[2] == "Desc" || header[2] == "Description");
    return valid ? std::string() : "The table must begin with the columns Key, Type and Desc (or Description)";
}

// "ja_JP.UTF-8" gives "ja" and "JP"; "C" and "POSIX" give nothing.
std::pair<std::string, std::string> SystemLanguage() {
    // The first variable that is set and not empty decides alone: with LC_ALL=C, a LANG of "ja_JP"
    // is not looked at.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (!value || !*value)
            continue;
        std::string_view locale(value);
        // Cuts at whichever of '.' and '@' comes first, so "de_DE@euro" gives "de_DE". With
        // neither, both finds return npos and the whole text stays.
        locale = locale.substr(0, std::min(locale.find('.'), locale.find('@')));
        if (locale == "C" || locale == "POSIX")
            return {};
        const size_t underscore = locale.find('_');
        if (underscore == std::string_view::npos)
            return {std::string(locale), {}};
        return {std::string(locale.substr(0, underscore)), std::string(locale.substr(underscore + 1))};
    }
    return {};
}

// A candidate counts only if the source has its code, so a stale stored choice falls through to
// the next one. The final default is returned without that check.
std::string StartLanguageCode(const LanguageSource& source) {
    const auto has = [&source](std::string_view code) {
        return !code.empty() && source.GetLanguageIndexFromCode(code) >= 0;
    };
    if (const char* forced = std::getenv("SOLITAIRE_LANGUAGE"); forced && has(forced))
        return forced;
    if (const std::string stored = PlayerPrefs::GetString(LanguagePreference); has(stored))
        return stored;
    // The region is joined with a hyphen, as the table's codes must be for a match: "pt_BR" tries
    // "pt-BR", then "pt".
    const auto [language, region] = SystemLanguage();
    if (const std::string regional = language + "-" + region; !region.empty() && has(regional))
        return regional;
    if (has(language))
        return language;
    return std::string(DefaultLanguageCode);
}

// Declared early because Service hands it to its download, while its body needs Loaded, which
// needs Service.
std::string ImportDownloadedTerms(const std::string& table);

// Sources holds the address of this object's own Global, so a copied or moved Service would point
// at the wrong source. It is kept on the heap and only its contents are replaced.
struct Service {
    LanguageSource Global;
    std::vector<LanguageSource*> Sources{&Global};
    std::string CurrentCode;
    TermsDownload Download{ImportDownloadedTerms};
};

std::unique_ptr<Service>& Instance() {
    static std::unique_ptr<Service> instance;
    return instance;
}

void LoadShippedTerms(LanguageSource& source) {
    static constexpr std::array<std::string_view, 1> Extensions{".csv"};
    const std::optional<std::string> table = Resources::LoadBytes("Localization/Terms", Extensions);
    if (!table)
        return;
    if (const std::string error = source.ImportCsv(*table, LanguageSource::ImportMode::Replace); !error.empty()) {
        Log::Error("The shipped terms could not be read: " + error);
        return;
    }
    // Asset names can differ by language, so each language's own texts are read. A language
    // without such a text adds nothing.
    for (const Language& language : source.Languages()) {
        for (const std::string_view term : AssetTerms) {
            if (auto name = source.TryGetTranslation(term, language.Code))
                source.AddAsset(std::move(*name));
        }
    }
}

// Nothing was localised before the first load, so the cached table needs no re-localisation.
void ImportCachedTerms(LanguageSource& source) {
    const std::optional<std::string> cached = TermsDownload::CachedTable();
    if (!cached) {
        Log::Warning("No cached Game Server localization detected");
        return;
    }
    // A failed import leaves the source as it was, so the shipped terms stay in use.
    if (!source.ImportCsv(*cached, LanguageSource::ImportMode::Merge).empty())
        Log::Error("Could not import localization from gameserver!");
}

// The order matters: a merge only fills languages the shipped table has already added, and the
// start language is checked against the finished source. The instance is stored before loading, so
// a nested call would get the partly filled service rather than start a second load.
Service& Loaded() {
    std::unique_ptr<Service>& instance = Instance();
    if (!instance) {
        instance = std::make_unique<Service>();
        LoadShippedTerms(instance->Global);
        ImportCachedTerms(instance->Global);
        instance->CurrentCode = StartLanguageCode(instance->Global);
    }
    return *instance;
}

// The global source loaded again, the shipped terms with the table over them: built beside the global source and
// swapped in only when the whole table was read, so a bad download changes no term.
std::string ImportDownloadedTerms(const std::string& table) {
    LanguageSource reloaded;
    LoadShippedTerms(reloaded);
    if (std::string error = reloaded.ImportCsv(table, LanguageSource::ImportMode::Merge); !error.empty())
        return error;
    // Assigning into the existing Global keeps its address, so the pointer in Sources stays valid.
    Loaded().Global = std::move(reloaded);
    // Forced because the texts changed although the language did not.
    LocalizationManager::LocalizeAll(true);
    return {};
}

} // namespace

// The match is exact, including case. The result also serves as the index into each term's texts.
int LanguageSource::GetLanguageIndexFromCode(std::string_view code) const {
    const auto found = std::ranges::find(languages, code, &Language::Code);
    return found == languages.end() ? -1 : static_cast<int>(found - languages.begin());
}

// New languages go at the end, so the indexes of texts already stored stay right.
void LanguageSource::AddLanguage(Language language) {
    if (const int index = GetLanguageIndexFromCode(language.Code); index >= 0)
        languages[index].Name = std::move(language.Name);
    else
        languages.push_back(std::move(language));
}

void LanguageSource::SetTranslation(std::string_view key, std::string_view code, std::string text) {
    const int index = GetLanguageIndexFromCode(code);
    if (index < 0)
        return;
    const auto [plain, specialisation] = SplitSpecialisation(key);
    auto term = terms.find(plain);
    if (term == terms.end())
        term = terms.emplace(std::string(plain), Term{}).first;
    auto texts = term->second.find(specialisation);
    if (texts == term->second.end())
        texts = term->second.emplace(std::string(specialisation), Texts{}).first;
    // The list grows only as far as needed: a first text for index 2 makes three entries, with 0
    // and 1 empty. Empty entries count as having no text.
    if (texts->second.size() <= static_cast<size_t>(index))
        texts->second.resize(index + 1);
    texts->second[index] = std::move(text);
}

std::optional<std::string> LanguageSource::TryGetTranslation(std::string_view key, std::string_view code) const {
    const int index = GetLanguageIndexFromCode(code);
    const auto [plain, specialisation] = SplitSpecialisation(key);
    const auto term = terms.find(plain);
    if (index < 0 || term == terms.end())
        return std::nullopt;
    // The list may be shorter than the languages, so an index beyond its end is treated like an
    // empty text.
    const auto textIn = [index](const Texts& texts) -> std::optional<std::string> {
        if (static_cast<size_t>(index) < texts.size() && !texts[index].empty())
            return texts[index];
        return std::nullopt;
    };
    const Term& variants = term->second;
    if (const auto asked = variants.find(specialisation); asked != variants.end()) {
        if (auto text = textIn(asked->second))
            return text;
    }
    // A missing specialisation does not fall back to the plain text; only a plain key goes on to
    // try the other variants.
    if (!specialisation.empty())
        return std::nullopt;
    // The map is sorted, so the first variant by name that has a text in this language wins.
    for (const auto& [name, texts] : variants) {
        if (auto text = textIn(texts))
            return text;
    }
    return std::nullopt;
}

std::vector<std::string> LanguageSource::GetTermsList() const {
    std::vector<std::string> keys;
    keys.reserve(terms.size());
    for (const auto& [key, term] : terms)
        keys.push_back(key);
    return keys;
}

std::string LanguageSource::ImportCsv(std::string_view csv, ImportMode mode) {
    std::vector<std::vector<std::string>> rows;
    try {
        rows = Lib::ParseCsv(csv);
    } catch (const Lib::CsvError& error) {
        return std::string("The table is not comma-separated text: ") + error.what();
    }
    if (rows.empty())
        return "The table has no rows";
    if (std::string error = HeaderError(rows.front()); !error.empty())
        return error;
    // A header alone is a broken download rather than a table that means to hold nothing.
    if (rows.size() < 2)
        return "The table has no rows";

    // Everything is built in this separate source and assigned at the end, so the error returns
    // above leave the current one untouched.
    LanguageSource imported = mode == ImportMode::Merge ? *this : LanguageSource{};
    if (mode == ImportMode::Replace) {
        // Languages have to be added before the rows are read, because SetTranslation drops texts
        // for unknown codes.
        for (size_t column = 3; column < rows.front().size(); ++column) {
            const std::string_view code = LanguageCodeOfColumn(rows.front()[column]);
            if (!code.empty())
                imported.AddLanguage({std::string(code), std::string(code)});
        }
    }
    for (auto row = rows.begin() + 1; row != rows.end(); ++row) {
        if (row->empty() || row->front().empty())
            continue;
        // Bounded by both the row and the header: a short row leaves its missing languages alone,
        // and cells beyond the header have no language. With 5 headings, a row of 7 cells uses
        // only columns 3 and 4.
        for (size_t column = 3; column < std::min(row->size(), rows.front().size()); ++column) {
            if (!(*row)[column].empty())
                imported.SetTranslation(row->front(), LanguageCodeOfColumn(rows.front()[column]),
                                        std::move((*row)[column]));
        }
    }
    // Names come from the imported terms, so this waits until the rows are in; a language without
    // a name text is called by its code. A merge keeps the old names.
    if (mode == ImportMode::Replace) {
        for (Language& language : imported.languages)
            language.Name = imported.TryGetTranslation(LanguageNameTerm, language.Code).value_or(language.Code);
        // The fresh source holds no assets, so without this the final assignment would lose those
        // already added.
        imported.assets = assets;
    }
    *this = std::move(imported);
    return {};
}

void LanguageSource::AddAsset(std::string name) { assets.insert(std::move(name)); }

std::string LocalizationManager::GetTranslation(std::string_view term) {
    return GetTranslation(term, Loaded().CurrentCode);
}

// Languages form the outer loop, so a text in the requested language from a later source beats
// English from an earlier one.
std::string LocalizationManager::GetTranslation(std::string_view term, std::string_view languageCode) {
    for (const std::string_view code : {languageCode, DefaultLanguageCode}) {
        for (const LanguageSource* source : Loaded().Sources) {
            if (auto text = source->TryGetTranslation(term, code))
                return std::move(*text);
        }
    }
    return std::string(term);
}

std::vector<std::string> LocalizationManager::GetAllLanguages() {
    std::vector<std::string> names;
    for (const Language& language : GlobalSource().Languages())
        names.push_back(language.Name);
    return names;
}

std::vector<std::string> LocalizationManager::GetAllLanguagesCode() {
    std::vector<std::string> codes;
    for (const Language& language : GlobalSource().Languages())
        codes.push_back(language.Code);
    return codes;
}

std::string LocalizationManager::CurrentLanguageCode() { return Loaded().CurrentCode; }

// Empty when the global source lacks the current code, which can happen because the start-up
// default is not checked against the table.
std::string LocalizationManager::CurrentLanguage() {
    const LanguageSource& source = GlobalSource();
    const int index = source.GetLanguageIndexFromCode(CurrentLanguageCode());
    return index < 0 ? std::string() : source.Languages()[index].Name;
}

void LocalizationManager::SetCurrentLanguageCode(const std::string& code) {
    Service& service = Loaded();
    if (service.Global.GetLanguageIndexFromCode(code) < 0) {
        Log::Warning("No language with the code \"" + code + "\"");
        return;
    }
    // Stored even when the code is already current, so picking the language that was detected from
    // the system makes it a lasting choice.
    PlayerPrefs::SetString(LanguagePreference, code);
    if (code == service.CurrentCode)
        return;
    service.CurrentCode = code;
    LocalizeAll(true);
}

// This list and the next live outside Service, so subscriptions survive Reload.
CallbackList<>& LocalizationManager::OnLocalizeEvent() {
    static CallbackList<> localized;
    return localized;
}

CallbackList<bool>& LocalizationManager::OnLocalizeObjects() {
    static CallbackList<bool> objects;
    return objects;
}

// Objects go first, so listeners to the event find them already updated.
void LocalizationManager::LocalizeAll(bool force) {
    OnLocalizeObjects().Raise(force);
    OnLocalizeEvent().Raise();
}

LanguageSource& LocalizationManager::GlobalSource() { return Loaded().Global; }

const std::vector<LanguageSource*>& LocalizationManager::Sources() { return Loaded().Sources; }

void LocalizationManager::SetLocalizationUrl(const std::string& url) { Loaded().Download.SetUrl(url); }

// Destroys the whole Service, including its download, so references obtained from GlobalSource or
// Sources must not be used afterwards.
void LocalizationManager::Reload() { Instance().reset(); }

} // namespace Engine
