/*
 * Checks how a table of terms is read into a LanguageSource and how LocalizationManager picks a
 * language and a text from it. Some tests import small tables into a source of their own, where
 * ImportCsv returns an error text or an empty string on success. Others go through the static
 * manager and the shipped table, and call Reload to make it choose its start language again from
 * the environment and PlayerPrefs.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ScopedEnv.h"
#include "engine/Localization.h"
#include "engine/PlayerPrefs.h"

namespace {

using Engine::LanguageSource;
using Engine::LocalizationManager;
using testing::ElementsAre;
using Mode = LanguageSource::ImportMode;

// A source with English and German and two terms, as a shipped table would make it.
LanguageSource Shipped() {
    // Returned by value, so a test can change its source without touching another. The checks here
    // are EXPECT because GoogleTest's ASSERT macros cannot be used in a function that returns a
    // value.
    LanguageSource source;
    EXPECT_EQ(source.ImportCsv("Key,Type,Desc,en,de\n"
                               "system_language,Text,,English,Deutsch\n"
                               "main_popup_yes,Text,,Yes,Ja\n"
                               "main_popup_no,Text,,No,Nein\n",
                               Mode::Replace),
              "");
    return source;
}

// Asks the source itself, so a missing text shows as nullopt. LocalizationManager::GetTranslation
// would hide it behind the English text or the key.
std::optional<std::string> Text(const LanguageSource& source, const char* key, const char* code) {
    return source.TryGetTranslation(key, code);
}

} // namespace

TEST(LocalizationTest, TheShippedTableHasTheNineLanguagesEachNamedInItself) {
    // ElementsAre compares order too, so moving a language column in the shipped table breaks this
    // test.
    EXPECT_THAT(LocalizationManager::GetAllLanguagesCode(),
                ElementsAre("en", "de", "fr", "es", "it", "pt", "ja", "ko", "zh-CN"));
    EXPECT_THAT(LocalizationManager::GetAllLanguages(),
                ElementsAre("English", "Deutsch", "Français", "Español", "Italiano", "Português", "日本語", "한국어",
                            "简体中文"));
    EXPECT_EQ(LocalizationManager::CurrentLanguageCode(), "en");
    EXPECT_EQ(LocalizationManager::CurrentLanguage(), "English");
    const LanguageSource& source = LocalizationManager::GlobalSource();
    for (const std::string& code : LocalizationManager::GetAllLanguagesCode()) {
        // For these two terms the translation is the name of an asset, so each language can have
        // its own image and font, and the source must hold both.
        const std::string image = LocalizationManager::GetTranslation("system_language_image", code);
        const std::string font = LocalizationManager::GetTranslation("system_font_labels", code);
        EXPECT_TRUE(source.HasAsset(image)) << code;
        EXPECT_TRUE(source.HasAsset(font)) << code;
    }
}

TEST(LocalizationTest, EveryShippedTermHasATextInEveryLanguage) {
    const LanguageSource& source = LocalizationManager::GlobalSource();
    // Guards the loop below, which would pass without checking anything if the list were empty.
    ASSERT_GT(source.GetTermsList().size(), 3u);
    for (const std::string& key : source.GetTermsList()) {
        for (const Engine::Language& language : source.Languages())
            EXPECT_TRUE(source.TryGetTranslation(key, language.Code)) << key << " in " << language.Code;
    }
}

TEST(LocalizationTest, MergeReplacesTheTextsOfTheFileAndKeepsTheRest) {
    LanguageSource source = Shipped();
    // Columns are matched by language code, not by position: de comes before en here, unlike in
    // the source. Description is accepted for Desc, and the dollar sign before de is dropped.
    EXPECT_EQ(source.ImportCsv("Key,Type,Description,$de,xx,en\n"
                               "main_popup_yes,Text,,Jawohl,oui,\n"
                               "main_new,Text,,Neu,,New\n",
                               Mode::Merge),
              "");
    EXPECT_EQ(Text(source, "main_popup_yes", "de"), "Jawohl");
    EXPECT_EQ(Text(source, "main_popup_yes", "en"), "Yes"); // an empty cell keeps the old text
    EXPECT_EQ(Text(source, "main_popup_no", "de"), "Nein");
    // A key the source did not have is added by a merge, not skipped.
    EXPECT_EQ(Text(source, "main_new", "en"), "New");
    EXPECT_EQ(source.GetLanguageIndexFromCode("xx"), -1); // an unknown column adds no language
    EXPECT_EQ(Text(source, "main_popup_yes", "xx"), std::nullopt);
    EXPECT_EQ(source.Languages().size(), 2u);
}

TEST(LocalizationTest, ReplaceTakesTheLanguagesOfTheHeaderAndOnlyTheTermsOfTheFile) {
    LanguageSource source = Shipped();
    // Unlike a merge, Replace takes ja from the header although the source did not know it, and
    // English and German go.
    EXPECT_EQ(source.ImportCsv("Key,Type,Desc,ja\nmain_popup_yes,Text,,はい\n", Mode::Replace), "");
    ASSERT_EQ(source.Languages().size(), 1u);
    EXPECT_EQ(source.Languages()[0].Code, "ja");
    EXPECT_EQ(source.Languages()[0].Name, "ja"); // no "system_language" row to name it
    EXPECT_THAT(source.GetTermsList(), ElementsAre("main_popup_yes"));
}

TEST(LocalizationTest, ABadTableIsRefusedWithAnErrorAndChangesNothing) {
    struct Case {
        const char* Csv;
        const char* Error;
    };
    // The second table lacks the third column and the third names the first one wrongly; both get
    // the same message. The last reports the line where the quote opens, not the end of the text
    // where the problem is noticed.
    const Case cases[] = {
        {"", "The table has no rows"},
        {"Key,Type,en\nmain_popup_yes,Text,Oui\n",
         "The table must begin with the columns Key, Type and Desc (or Description)"},
        {"Term,Type,Desc,en\n", "The table must begin with the columns Key, Type and Desc (or Description)"},
        {"Key,Type,Desc,en\nmain_popup_yes,Text,,\"Oui\n",
         "The table is not comma-separated text: quoted field opened on line 2 is never closed"},
    };
    for (const Case& c : cases) {
        // Replace matters most here: the old terms and languages must still be there after a
        // refusal, so they may not be cleared before the table has been accepted.
        for (const Mode mode : {Mode::Merge, Mode::Replace}) {
            LanguageSource source = Shipped();
            EXPECT_EQ(source.ImportCsv(c.Csv, mode), c.Error) << c.Csv;
            EXPECT_EQ(Text(source, "main_popup_yes", "en"), "Yes");
            EXPECT_EQ(source.Languages().size(), 2u);
        }
    }
}

TEST(LocalizationTest, ASpecialisedKeyStandsInForThePlainOneOnlyWhenThatHasNoText) {
    LanguageSource source = Shipped();
    EXPECT_EQ(source.ImportCsv("Key,Type,Desc,en\n"
                               "tap_hint[touch],Text,,Tap a card\n"
                               "play_hint,Text,,Click a card\n"
                               "play_hint[touch],Text,,Tap a card\n",
                               Mode::Merge),
              "");
    // The source has no plain tap_hint, so tap_hint[touch] supplies the text; play_hint below has
    // its own and keeps it.
    EXPECT_EQ(Text(source, "tap_hint", "en"), "Tap a card");
    EXPECT_EQ(Text(source, "play_hint", "en"), "Click a card");
    EXPECT_EQ(Text(source, "play_hint[touch]", "en"), "Tap a card");
    // The fallback does not run the other way: an unknown specialised key does not get the plain
    // key's text.
    EXPECT_EQ(Text(source, "play_hint[tv]", "en"), std::nullopt);
    // The plain tap_hint is listed although the file only held tap_hint[touch].
    EXPECT_THAT(source.GetTermsList(), testing::IsSupersetOf({"tap_hint", "play_hint"}));
}

TEST(LocalizationTest, ATranslationFallsBackToEnglishThenToTheKey) {
    LanguageSource& source = LocalizationManager::GlobalSource();
    // Has no German text, so with German current the lookup goes on to English.
    source.SetTranslation("only_english", "en", "Only in English");
    source.SetTranslation("main_popup_yes", "xx", "ignored"); // no such language
    LocalizationManager::SetCurrentLanguageCode("de");
    EXPECT_EQ(LocalizationManager::GetTranslation("main_popup_yes"), "Ja");
    EXPECT_EQ(LocalizationManager::GetTranslation("only_english"), "Only in English");
    EXPECT_EQ(LocalizationManager::GetTranslation("no_such_term"), "no_such_term");
    // A code passed in overrides the current language, which is still German here.
    EXPECT_EQ(LocalizationManager::GetTranslation("main_popup_yes", "ja"), "はい");
}

TEST(LocalizationTest, TheStartLanguageIsTheForcedThenTheStoredThenTheSystemsElseEnglish) {
    // The optional fields stand in order of precedence: forced, stored, then LC_ALL, LC_MESSAGES
    // and LANG. The first two are passed over when their code is unknown.
    struct Case {
        const char* Name;
        std::optional<std::string> Forced, Stored, All, Messages, Lang;
        const char* Expected;
    };
    const std::nullopt_t none = std::nullopt;
    // A locale is cut at the dot or the @ and tried with its region, then without: pt_BR.UTF-8 has
    // no match as pt-BR and becomes pt, while zh_CN matches zh-CN. For zh_TW neither form is a
    // shipped code, so the result is English. LC_ALL set to C ends the search with English, even
    // though LANG names German.
    const Case cases[] = {
        {"nothing", none, none, none, none, none, "en"},
        {"lang", none, none, none, none, "ja_JP.UTF-8", "ja"},
        {"regionFallsBackToTheLanguage", none, none, none, none, "pt_BR.UTF-8", "pt"},
        {"regionalCode", none, none, none, none, "zh_CN.UTF-8", "zh-CN"},
        {"otherChineseIsNotSimplified", none, none, none, none, "zh_TW.UTF-8", "en"},
        {"unknownLanguage", none, none, none, none, "sv_SE.UTF-8", "en"},
        {"messagesBeforeLang", none, none, none, "fr_FR", "de_DE", "fr"},
        {"allBeforeMessages", none, none, "ko_KR.UTF-8", "fr_FR", "de_DE", "ko"},
        {"cLocale", none, none, "C", none, "de_DE", "en"},
        {"modifierDropped", none, none, none, none, "it_IT@euro", "it"},
        {"storedBeforeSystem", none, "es", none, none, "de_DE", "es"},
        {"unknownStoredIgnored", none, "xx", none, none, "de_DE", "de"},
        {"forcedBeforeStored", "ja", "es", none, none, "de_DE", "ja"},
        {"unknownForcedIgnored", "xx", "es", none, none, "de_DE", "es"},
    };
    for (const Case& c : cases) {
        // These live for one pass of the loop and must be set before Reload, which reads the
        // environment.
        ScopedEnv forced("SOLITAIRE_LANGUAGE", c.Forced), all("LC_ALL", c.All), messages("LC_MESSAGES", c.Messages),
            lang("LANG", c.Lang);
        // A language stored earlier would win over the system's and spoil the cases that expect
        // the latter.
        Engine::PlayerPrefs::DeleteAll();
        if (c.Stored)
            Engine::PlayerPrefs::SetString("Localization_LanguageCode", *c.Stored);
        LocalizationManager::Reload();
        EXPECT_EQ(LocalizationManager::CurrentLanguageCode(), c.Expected) << c.Name;
    }
}

TEST(LocalizationTest, AChosenLanguageIsStoredAndRelocalisesOnceAndAnUnknownCodeChangesNothing) {
    int localized = 0;
    const Engine::Subscription counting = LocalizationManager::OnLocalizeEvent().Add([&localized] { ++localized; });

    LocalizationManager::SetCurrentLanguageCode("xx");
    EXPECT_EQ(LocalizationManager::CurrentLanguageCode(), "en");
    EXPECT_EQ(localized, 0);

    LocalizationManager::SetCurrentLanguageCode("ja");
    EXPECT_EQ(LocalizationManager::CurrentLanguage(), "日本語");
    EXPECT_EQ(localized, 1);
    // Choosing the current language again raises no event, so listeners do not redo their texts
    // for nothing.
    LocalizationManager::SetCurrentLanguageCode("ja");
    EXPECT_EQ(localized, 1);

    // With a German system, Japanese can only come from the stored choice.
    ScopedEnv lang("LANG", "de_DE.UTF-8");
    // Saving and reading the preferences back shows that the choice outlives the values held in
    // memory.
    Engine::PlayerPrefs::Save();
    Engine::PlayerPrefs::Reload();
    LocalizationManager::Reload();
    EXPECT_EQ(LocalizationManager::CurrentLanguageCode(), "ja");
}
