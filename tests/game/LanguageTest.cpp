/*
 * Checks how the game settles on English or Chinese and what a player then sees. The first tests
 * follow the choice itself, from the command-line option through the stored setting down to the
 * locale in the environment. The picture tests compare the files under assets/lang/en with the
 * common ones, both directly on disk and through the search paths. The last tests read the loading
 * line and the level titles from real scenes. The current language, the search paths and the
 * stored settings are global state, so the order in which a test sets them matters.
 */
#include "data/Language.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "PlaySceneFixture.h"
#include "ScopedEnv.h"
#include "engine/base/Log.h"
#include "engine/io/AtlasDescription.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"

namespace {

namespace fs = std::filesystem;

// The language part must be exactly "zh", ended by the end of the string or by a separator such as
// "_" or "-". A plain prefix test would take "zhx_YY" for Chinese, and that row is here to catch
// it. Whatever is not Chinese, the empty locale included, gives English.
TEST(LanguageTest, TheLocaleChoosesChineseForZhAndEnglishForTheRest) {
    struct Case {
        const char* locale;
        const char* language;
    } cases[] = {
        {"zh_CN.UTF-8", "zh"}, {"zh_TW", "zh"},
        {"zh", "zh"},          {"zh-Hans", "zh"},
        {"zh_HK@euro", "zh"},  {"en_US.UTF-8", "en"},
        {"de_DE", "en"},       {"C", "en"},
        {"POSIX", "en"},       {"", "en"},
        {"zhx_YY", "en"},      {"ja_JP.UTF-8", "en"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Language::fromLocale(c.locale), c.language) << c.locale;
    }
}

// The variables are set from the weakest to the strongest, so each new value has to beat one that
// is still set. The ScopedEnv objects begin by fixing all three, which keeps the locale of the
// machine running the tests out of the results.
TEST(LanguageTest, TheLocaleOfMessagesIsLcAllThenLcMessagesThenLang) {
    ScopedEnv all("LC_ALL", nullptr);
    ScopedEnv messages("LC_MESSAGES", nullptr);
    ScopedEnv lang("LANG", "en_GB.UTF-8");
    EXPECT_EQ(Language::systemLocale(), "en_GB.UTF-8");
    // LANG still says en_GB here, so this answer shows that LC_MESSAGES outranks it.
    messages.set("zh_CN.UTF-8");
    EXPECT_EQ(Language::systemLocale(), "zh_CN.UTF-8");
    all.set("");  // set but empty counts as not set
    EXPECT_EQ(Language::systemLocale(), "zh_CN.UTF-8");
    all.set("de_DE");
    EXPECT_EQ(Language::systemLocale(), "de_DE");
    all.set(nullptr);
    messages.set(nullptr);
    lang.set(nullptr);
    EXPECT_EQ(Language::systemLocale(), "");
}

// Fixture for the order of option, stored setting and locale. The locale is Chinese throughout, so
// an "en" result must have come from the option or the store, and a "zh" result with neither of
// them must have come from the locale.
class LanguageChoiceTest : public ::testing::Test {
protected:
    void SetUp() override { engine::UserDefault::setStoragePath(""); }
    // The settings object is shared by the whole process. Dropping it here keeps a language stored
    // by one test from deciding the next one.
    void TearDown() override { engine::UserDefault::destroyInstance(); }
    // The empty default stands for "no setting", which lets the tests tell an unset key from a
    // stored language.
    static std::string stored() {
        return engine::UserDefault::getInstance()->getStringForKey(Language::kSettingKey, "");
    }
    // LC_ALL is the strongest of the three locale variables, so LANG and LC_MESSAGES need no
    // values here.
    ScopedEnv all{"LC_ALL", "zh_CN.UTF-8"};
};

// The calls build on each other: the "en" given as an option is what the later call without one
// finds in the store. A new option then replaces the stored value, so the last one given wins.
TEST_F(LanguageChoiceTest, TheOptionIsKeptTheStoredSettingWinsOverTheLocale) {
    EXPECT_EQ(Language::choose(""), "zh");  // nothing stored: the locale
    EXPECT_EQ(stored(), "");                // and nothing is stored for it
    EXPECT_EQ(Language::choose("en"), "en");
    EXPECT_EQ(stored(), "en");
    EXPECT_EQ(Language::choose(""), "en");  // a later run without the option
    EXPECT_EQ(Language::choose("zh"), "zh");
    EXPECT_EQ(stored(), "zh");
}

// A bad value is skipped at the level where it stands and the next level decides. The option "fr"
// falls back to the stored "en", and the stored "klingon" falls back to the locale, which is "zh".
TEST_F(LanguageChoiceTest, AnUnknownOptionOrStoredValueIsLoggedAndPassedOver) {
    engine::UserDefault::getInstance()->setStringForKey(Language::kSettingKey, "en");
    engine::startLogCapture();
    EXPECT_EQ(Language::choose("fr"), "en");
    std::string log = engine::stopLogCapture();
    EXPECT_NE(log.find("--language fr is not one of the game's languages (en, zh)"),
              std::string::npos)
        << log;
    EXPECT_EQ(stored(), "en");  // the player's choice stays

    // Written straight to the store, because choose() turns down unknown options and would not put
    // such a value there.
    engine::UserDefault::getInstance()->setStringForKey(Language::kSettingKey, "klingon");
    engine::startLogCapture();
    EXPECT_EQ(Language::choose(""), "zh");
    log = engine::stopLogCapture();
    EXPECT_NE(log.find("the stored language \"klingon\" is not one of the game's"),
              std::string::npos)
        << log;
}

// Every picture of the Chinese (common) set that has words in it has an English copy of the
// same size under the same name, and the English search paths find the copy first.
class LanguagePicturesTest : public PlaySceneFixture {
protected:
    // The caller owns the surface and must free it. A failed load is recorded but does not stop
    // the test, since a gtest ASSERT cannot be used in a function that returns a value; callers
    // therefore assert on the pointers before using them.
    static SDL_Surface* load(const fs::path& file) {
        SDL_Surface* surface = IMG_Load(file.string().c_str());
        EXPECT_NE(surface, nullptr) << file;
        return surface;
    }
    // Whether the frame's pixels are the same in the two textures.
    static bool samePixels(SDL_Surface* a, SDL_Surface* b, const engine::Rect& r) {
        // Both pictures are brought to four bytes per pixel in one channel order. Without that,
        // two files with the same look but different stored formats would count as different, and
        // the factor 4 below would be wrong.
        SDL_Surface* x = SDL_ConvertSurfaceFormat(a, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_Surface* y = SDL_ConvertSurfaceFormat(b, SDL_PIXELFORMAT_RGBA32, 0);
        bool same = true;
        for (int row = static_cast<int>(r.origin.y); same && row < r.origin.y + r.size.height;
             ++row) {
            // Rows are stepped by pitch and not by width times 4, as SDL may pad the end of a row.
            const auto* px = static_cast<const uint8_t*>(x->pixels) + row * x->pitch;
            const auto* py = static_cast<const uint8_t*>(y->pixels) + row * y->pitch;
            // The comparison covers the frame's own bytes of the row and leaves its neighbours in
            // the atlas out. A frame at x 10 with width 20 is compared from byte 40 up to, but not
            // including, byte 120. The frame must lie inside both pictures.
            const size_t offset = static_cast<size_t>(r.origin.x) * 4;
            same =
                std::memcmp(px + offset, py + offset, static_cast<size_t>(r.size.width) * 4) == 0;
        }
        // These are the converted copies; the surfaces passed in stay with the caller.
        SDL_FreeSurface(x);
        SDL_FreeSurface(y);
        return same;
    }
    const fs::path assets{TIDECATCH_ASSET_DIR};
};

// Goes from the English folder to the common one, so an English picture whose name matches nothing
// is found. The sizes must agree because the game uses one layout position and one set of frame
// rectangles for either picture.
TEST_F(LanguagePicturesTest, EveryEnglishPictureMatchesAChinesePictureInSizeAndFrames) {
    const fs::path english = assets / "lang" / "en" / "image";
    size_t pictures = 0;
    for (const auto& entry : fs::directory_iterator(english)) {
        const fs::path common = assets / "image" / entry.path().filename();
        ASSERT_TRUE(fs::exists(common)) << entry.path() << " has no Chinese counterpart";
        SDL_Surface* en = load(entry.path());
        SDL_Surface* zh = load(common);
        ASSERT_TRUE(en && zh);
        EXPECT_EQ(en->w, zh->w) << entry.path();
        EXPECT_EQ(en->h, zh->h) << entry.path();
        SDL_FreeSurface(en);
        SDL_FreeSurface(zh);
        ++pictures;
    }
    // An empty folder would pass the loop without a single comparison, so a least number of
    // pictures is required.
    EXPECT_GE(pictures, 6u);
}

// Goes the other way and asks the search paths, not the disk. A picture without an English copy
// resolves to the common file and is then compared with itself, which is the wanted fallback.
TEST_F(LanguagePicturesTest, EveryChinesePictureHasAnEnglishOneOfTheSameSize) {
    Language::setCurrent(Language::kEnglish);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // Paths added earlier are cleared first, so the ones searched below are those added for
    // English.
    files->setSearchPaths({});
    AppDelegate::addResourceSearchPaths();
    size_t pictures = 0;
    for (const auto& entry : fs::directory_iterator(assets / "image")) {
        const std::string name = entry.path().filename().string();
        // The folder also holds the .plist atlas descriptions, which are not pictures.
        if (entry.path().extension() != ".png" && entry.path().extension() != ".jpg") {
            continue;
        }
        // What an English run loads under the name the game asks for.
        const std::string english = files->fullPathForFilename("image/" + name);
        ASSERT_FALSE(english.empty()) << name;
        SDL_Surface* en = load(english);
        SDL_Surface* zh = load(entry.path());
        ASSERT_TRUE(en && zh) << name;
        EXPECT_EQ(en->w, zh->w) << name;
        EXPECT_EQ(en->h, zh->h) << name;
        SDL_FreeSurface(en);
        SDL_FreeSurface(zh);
        ++pictures;
    }
    EXPECT_GE(pictures, 15u);
}

// Frames with words must differ between the two atlases, and frames without words must match byte
// for byte. The second half catches an English atlas in which redrawing a word has touched its
// neighbours.
TEST_F(LanguagePicturesTest, WordedFramesAreDrawnAgainAndTheOthersAreTheSame) {
    struct Case {
        const char* atlas;
        const char* frame;
        bool worded;
    } cases[] = {
        {"Dialog", "fishmatrix_title.png", true},
        {"Dialog", "btn_quit.png", true},
        {"Dialog", "login_day_1.png", true},
        {"Dialog", "popup_bg.png", false},
        {"Dialog", "finger.png", false},
        {"Fish_Cannon_NormalUi", "ui_scoreboard.png", true},
        {"Fish_Cannon_NormalUi", "btn_lottery.png", true},
        {"Fish_Cannon_NormalUi", "cannon_1.png", false},
        {"Lottery", "lottery_food.png", true},
        {"Lottery", "lottery_selected.png", false},
        {"exchangeFare", "exchange_bg.png", true},
        {"payDialog", "pay_title.png", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        engine::AtlasDescription atlas;
        // The rectangles come from the common description and are used on both textures, so an
        // English atlas has to keep its frames in the same places.
        ASSERT_TRUE(engine::AtlasDescription::loadFile(
            (assets / "image" / (std::string(c.atlas) + ".plist")).string(), atlas));
        const engine::AtlasFrame* frame = atlas.findFrame(c.frame);
        ASSERT_NE(frame, nullptr);
        SDL_Surface* zh = load(assets / "image" / (std::string(c.atlas) + ".png"));
        SDL_Surface* en = load(assets / "lang" / "en" / "image" / (std::string(c.atlas) + ".png"));
        ASSERT_TRUE(zh && en);
        // One check serves both kinds of frame: "popup_bg.png" is not worded and must be the same,
        // "btn_quit.png" is worded and must not be.
        EXPECT_EQ(samePixels(zh, en, frame->rect), !c.worded);
        SDL_FreeSurface(zh);
        SDL_FreeSurface(en);
    }
}

// Covers names with and without the "image/" folder, a text file, and a picture that exists once
// for both languages. The Chinese rows show that the English folder is not searched when Chinese
// is current.
TEST_F(LanguagePicturesTest, TheLanguagesFolderIsSearchedBeforeTheCommonOne) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // The expected paths are built on a normalised root, because the comparison is between strings
    // and a ".." or a link in the asset path would spoil it.
    const std::string root = fs::weakly_canonical(assets).string();
    struct Case {
        const char* language;
        const char* name;
        const char* found;  // under the assets
    } cases[] = {
        {"en", "image/Dialog.png", "/lang/en/image/Dialog.png"},
        {"en", "Dialog.png", "/lang/en/image/Dialog.png"},
        {"en", "Fish1.png", "/image/Fish1.png"},  // no words: one picture for both
        {"en", "service_line.txt", "/lang/en/config/service_line.txt"},
        {"zh", "image/Dialog.png", "/image/Dialog.png"},
        {"zh", "service_line.txt", "/config/service_line.txt"},
    };
    for (const Case& c : cases) {
        // The language must be set before the paths are added, since the paths depend on it.
        // Clearing them in between keeps the previous row's folders from answering.
        Language::setCurrent(c.language);
        files->setSearchPaths({});
        AppDelegate::addResourceSearchPaths();
        EXPECT_EQ(files->fullPathForFilename(c.name), root + c.found)
            << c.language << " " << c.name;
    }
}

}  // namespace

namespace {

// The run-time texts of the two languages where the player first meets them: the loading
// screen's line and the title in the experience panel.
class LanguageTextsTest : public PlaySceneFixture {
protected:
    // The text is read from the scene as created, without running it. If the node is missing or of
    // another type, the cast gives null and the placeholder makes the comparison fail with a
    // readable message.
    static std::string loadingLine() {
        engine::Scene* scene = LoadingLayer::createScene(1);
        auto* line = dynamic_cast<engine::ui::Text*>(
            engine::ui::LayoutLoader::findNode(scene, "Text_loading"));
        return line ? line->getString() : "(no line)";
    }
    // Needs a running play scene. The level goes into the store first, then the record is
    // destroyed so that the next use builds it anew from the stored level, and updateUIExp()
    // writes the matching title to the panel.
    std::string title(int level) {
        engine::UserDefault::getInstance()->setIntegerForKey("m_cur_level", level);
        GameData::destroyInstance();
        layer->updateUIExp(0);
        auto* name = dynamic_cast<engine::ui::TextField*>(
            engine::ui::LayoutLoader::findNode(layer->getRoot(), "exp_level_name"));
        return name ? name->getString() : "(no title)";
    }
};

TEST_F(LanguageTextsTest, EnglishHasItsOwnLoadingLineAndTitles) {
    EXPECT_EQ(loadingLine(), "Heading out to sea\xe2\x80\xa6");
    ASSERT_NE(startPlayScene(), nullptr);
    EXPECT_EQ(title(1), "Fisherman");
    EXPECT_EQ(title(35), "Chief Gunner");
    EXPECT_EQ(title(99), "Colonel");
}

class ChineseTextsTest : public LanguageTextsTest {
protected:
    // gtest runs the constructor before SetUp(), so the language is already chosen when the
    // fixture is set up.
    ChineseTextsTest() { language = Language::kChinese; }
};

TEST_F(ChineseTextsTest, ChineseKeepsTheLayoutsLineAndTheTablesTitles) {
    EXPECT_EQ(loadingLine(),
              "\xe6\xad\xa3\xe5\x9c\xa8\xe8\xbf\x9b\xe5\x85\xa5\xe6\xb8\x94\xe5\x9c\xba"
              "\xe2\x80\xa6");
    ASSERT_NE(startPlayScene(), nullptr);
    // The title must equal the table's own text. The lower-case "chief Gunner" sets it apart from
    // the English "Chief Gunner", so a mix-up of the two sources would show.
    EXPECT_EQ(title(35), GameData::getTitleForLevel(35));
    EXPECT_EQ(title(35), "chief Gunner");
}

}  // namespace
