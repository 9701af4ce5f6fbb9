// The labels drawn into the play scene's pictures, in both picture sets: large enough to read,
// and clear of what the game draws over the picture or what the picture itself frames them
// with. The text recorder says where each label's ink landed; the tests hold that against the
// other box.

#include "Art.h"
#include "Fonts.h"
#include "GameUiArt.h"
#include "Layouts.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using ag::DrawnText;
using ag::InkBox;

// Where the play scene sets the low-coin countdown over its panel, in design units, y up:
// the digits' centre from the panel's centre. From src/play/GameLayerScore.cpp,
// kWarningNumPosition (70, 82) less kWarningBgPosition (76, 63); both nodes are centred on
// their positions and drawn at 1:1. Move it with the game.
constexpr ag::P kCountdownFromPanelCentre{-6, 19};
// The countdown runs from 30 down ("%02d" of nub_ digits, GameTimer::kWarningSeconds).
constexpr int kCountdownDigits = 2;
// The least room, in pixels, between a label's ink (outline included) and what it must clear.
constexpr double kClearance = 1;

// How far apart two boxes are: the larger of the gaps along x and y (negative: they overlap).
double gap(const InkBox& a, const InkBox& b) {
    return std::max(std::max(a.x0 - b.x1, b.x0 - a.x1), std::max(a.y0 - b.y1, b.y0 - a.y1));
}

InkBox united(const std::vector<InkBox>& boxes) {
    InkBox u = boxes.front();
    for (const InkBox& b : boxes)
        u = {std::min(u.x0, b.x0), std::min(u.y0, b.y0), std::max(u.x1, b.x1),
             std::max(u.y1, b.y1)};
    return u;
}

std::string describe(const InkBox& b) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%.1f, %.1f)-(%.1f, %.1f)", b.x0, b.y0, b.x1, b.y1);
    return buf;
}

// A picture's box of a node centred on a point of the picture given in design units, y up.
InkBox centredBox(const ag::Image& picture, ag::P centre, double w, double h) {
    const double y = picture.height() - centre.y;
    return {centre.x - w / 2, y - h / 2, centre.x + w / 2, y + h / 2};
}

// The one text drawn with this string while the recorder ran (on that picture, when one is
// given), or null.
const DrawnText* onlyText(const ag::TextRecorder& recorder, const std::string& utf8,
                          const ag::Image* on = nullptr) {
    const std::vector<const DrawnText*> found = recorder.find(utf8);
    if (found.size() != 1 || found.front()->glyphs.empty())
        return nullptr;
    return !on || found.front()->target.surface() == on->surface() ? found.front() : nullptr;
}

const ag::Image* frame(const ag::Atlas& atlas, const std::string& name) {
    for (const auto& [frameName, image] : atlas.frames())
        if (frameName == name)
            return &image;
    return nullptr;
}

// A child of a layout node, found by name anywhere below it.
const nlohmann::json* findNode(const nlohmann::json& node, const std::string& name) {
    if (node.value("name", "") == name)
        return &node;
    const auto children = node.find("children");
    if (children == node.end())
        return nullptr;
    for (const nlohmann::json& child : *children)
        if (const nlohmann::json* found = findNode(child, name))
            return found;
    return nullptr;
}

// A picture set and the labels the tests look for in it.
struct Language {
    const char* name;
    ag::Lang lang;
    const char* lowCoin;        // on the low-coin countdown's panel
    const char* energy;         // beside the power gauge
    const char* voucherAmount;  // on the exchange button's ticket
    // The least height of the energy label's tallest glyph, in pixels at 1:1, to read at a
    // glance: a Chinese glyph fills most of its em, a Latin capital about 0.7 of it, so both
    // stand for type of 14 to 15 px.
    double readableGlyph;
};

void PrintTo(const Language& language, std::ostream* os) {
    *os << language.name;
}

constexpr Language kLanguages[] = {
    {"zh", ag::Lang::Zh, "\xe6\x95\x91\xe6\xb5\x8e\xe9\x87\x91", "\xe8\x83\xbd\xe9\x87\x8f",
     "\xe8\xaf\x9d\xe8\xb4\xb9", 14},
    {"en", ag::Lang::En, "Free top-up", "Power", "\xc2\xa5", 10},
};

// The generator's fonts, as main() sets them: Liberation Sans Bold and the Chinese subset it
// writes; the pictures are drawn with the generator's own atlases beside them, each test in
// the picture set of its language.
class LabelTest : public ::testing::TestWithParam<Language> {
protected:
    static void SetUpTestSuite() {
        dir_ = new fs::path(fs::temp_directory_path() /
                            ("assetgen-labels-" + std::to_string(::getpid())));
        fs::create_directories(*dir_);
        const ag::FontSources fonts = ag::findFontSources();
        ASSERT_TRUE(ag::writeFonts(dir_->string(), fonts, ASSETGEN_SOURCE_DIR "/cjk-keep.txt"));
        ag::setFontFiles(fonts.sansBold, (*dir_ / "fonts/chinese.ttf").string());
        atlases_ = new ag::Atlases;
        ag::drawDigits(*atlases_);
        ag::drawGameUi(*atlases_);
        ASSERT_TRUE(ag::writeLayouts(dir_->string()));
    }
    static void TearDownTestSuite() {
        fs::remove_all(*dir_);
        delete dir_;
        delete atlases_;
    }

    void SetUp() override { ag::setLanguage(GetParam().lang); }
    void TearDown() override { ag::setLanguage(ag::Lang::Zh); }

    static nlohmann::json layout(const std::string& name) {
        std::ifstream in(*dir_ / "ccsResources" / name);
        return nlohmann::json::parse(in);
    }

    static fs::path* dir_;
    static ag::Atlases* atlases_;
};

fs::path* LabelTest::dir_ = nullptr;
ag::Atlases* LabelTest::atlases_ = nullptr;

TEST_P(LabelTest, LowCoinLabelKeepsClearOfTheCountdown) {
    ag::TextRecorder recorder;
    const ag::Image panel = ag::moneyShortImage();
    const DrawnText* label = onlyText(recorder, GetParam().lowCoin, &panel);
    ASSERT_NE(label, nullptr) << "the low-coin label is not drawn once on its panel";

    // the box of the widest two digits the countdown can show
    double digitW = 0, digitH = 0;
    for (int d = 0; d <= 9; ++d) {
        const ag::Image* digit = frame(atlases_->normalUi, "nub_" + std::to_string(d) + ".png");
        ASSERT_NE(digit, nullptr) << "nub_" << d << ".png";
        digitW = std::max(digitW, double(digit->width()));
        digitH = std::max(digitH, double(digit->height()));
    }
    const ag::P centre{panel.width() / 2.0 + kCountdownFromPanelCentre.x,
                       panel.height() / 2.0 + kCountdownFromPanelCentre.y};
    const InkBox countdown = centredBox(panel, centre, kCountdownDigits * digitW, digitH);

    for (size_t i = 0; i < label->outlined.size(); ++i)
        EXPECT_GE(gap(label->outlined[i], countdown), kClearance)
            << "character " << i + 1 << " of the low-coin label, " << describe(label->outlined[i])
            << ", under the countdown " << describe(countdown);
}

TEST_P(LabelTest, EnergyLabelIsReadableAndBesideItsBar) {
    ag::TextRecorder recorder;
    const ag::Image board = ag::scoreboardImage();
    const DrawnText* label = onlyText(recorder, GetParam().energy, &board);
    ASSERT_NE(label, nullptr) << "the energy label is not drawn once on the scoreboard";

    // The layout shows the scoreboard as it is drawn: at 1:1.
    const nlohmann::json game = layout("GameLayer.csb");
    const nlohmann::json* boardNode = findNode(game.at("root"), "sp_scoreboard");
    ASSERT_NE(boardNode, nullptr);
    EXPECT_FALSE(boardNode->contains("scale"));
    const InkBox tallest =
        *std::max_element(label->glyphs.begin(), label->glyphs.end(),
                          [](const InkBox& a, const InkBox& b) { return a.height() < b.height(); });
    EXPECT_GE(tallest.height(), GetParam().readableGlyph)
        << "the tallest glyph of the energy label, " << describe(tallest);

    // The power bar fills its slot in the scoreboard: the label stays off it.
    const nlohmann::json* bar = findNode(*boardNode, "sp_power");
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->contains("anchor"));  // centred
    const ag::Image* barImage = frame(atlases_->normalUi, "ui_power_bar.png");
    ASSERT_NE(barImage, nullptr);
    const InkBox barBox = centredBox(board, {bar->at("position").at(0), bar->at("position").at(1)},
                                     barImage->width(), barImage->height());
    EXPECT_GE(gap(united(label->outlined), barBox), kClearance)
        << "the energy label " << describe(united(label->outlined)) << " on the power bar "
        << describe(barBox);
}

// The share of full coverage below which a pixel of a picture counts as empty.
constexpr double kEmptyAlpha = 0.5;
// The ticket's gold rim on the button, in pixels (a stroke of 6 % of the voucher's radius,
// half of it outside the ticket): the last character keeps off it.
constexpr double kTicketRim = 2;

// The distance from the box to the nearest pixel of the picture that is (nearly) empty.
double clearanceToEmpty(const ag::Image& picture, const InkBox& box) {
    cairo_surface_flush(picture.surface());
    const unsigned char* data = cairo_image_surface_get_data(picture.surface());
    const int stride = cairo_image_surface_get_stride(picture.surface());
    double nearest = 1e9;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const uint32_t argb = *reinterpret_cast<const uint32_t*>(data + y * stride + 4 * x);
            if ((argb >> 24) >= kEmptyAlpha * 255)
                continue;
            const double dx = std::max({box.x0 - (x + 0.5), 0.0, (x + 0.5) - box.x1});
            const double dy = std::max({box.y0 - (y + 0.5), 0.0, (y + 0.5) - box.y1});
            nearest = std::min(nearest, std::hypot(dx, dy));
        }
    return nearest;
}

// The voucher on the exchange button is drawn on a picture of its own: the ticket is all that
// picture holds, so its empty pixels are outside the ticket, its notches included. Its last
// character is the one on the stub right of the perforation, or the amount's last where the
// stub is bare.
TEST_P(LabelTest, ExchangeButtonVoucherKeepsItsLastCharacterOffTheTicketsEdge) {
    for (bool pressed : {false, true}) {
        SCOPED_TRACE(pressed ? "pressed" : "normal");
        ag::TextRecorder recorder;
        (void)ag::exchangeButtonImage(pressed);
        const DrawnText* amount = onlyText(recorder, GetParam().voucherAmount);
        ASSERT_NE(amount, nullptr) << "the voucher's amount is not drawn once";
        const ag::Image& ticket = amount->target;
        // the corners of the ticket's picture are empty: the ticket's edge can be found
        ASSERT_LT(clearanceToEmpty(ticket, {0, 0, 1, 1}), 1.0);

        const DrawnText* last = amount;
        for (const DrawnText& t : recorder.texts())
            if (t.target.surface() == ticket.surface() && !t.glyphs.empty())
                last = &t;
        const InkBox ink = last->outlined.back();
        EXPECT_GE(clearanceToEmpty(ticket, ink), kTicketRim)
            << "the voucher's last character " << describe(ink) << " on the ticket's rim";
    }
}

INSTANTIATE_TEST_SUITE_P(PictureSets, LabelTest, ::testing::ValuesIn(kLanguages),
                         [](const ::testing::TestParamInfo<Language>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
