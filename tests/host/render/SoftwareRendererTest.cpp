/*
 * Draws small scenes with the software renderer and compares single canvas pixels with colours
 * worked out by hand. A fixture loads a text manifest of frame sizes, opens an empty scene and
 * clears the background; each test then adds nodes, calls drawRunningScene() and probes points,
 * mostly just inside and just outside an expected edge. Coordinates are design points with y
 * growing upwards, and a node's position is its centre unless its anchor is changed. A derived
 * fixture adds a temporary resource folder, so that real picture files replace the placeholders.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <set>

#include "host/render/PictureCache.h"
#include "host/render/SoftwareRenderer.h"
#include "host/scene/ClippingNode.h"
#include "host/scene/DrawNode.h"
#include "host/scene/Label.h"
#include "host/scene/ProgressTimer.h"
#include "host/scene/ResourceManifest.h"
#include "host/scene/Sprite.h"
#include "host/scene/SpriteFrameCache.h"
#include "host/scene/TextMetrics.h"
#include "host/ui/Button.h"
#include "host/ui/EditBox.h"
#include "host/ui/ImageView.h"
#include "host/ui/LoadingBar.h"
#include "host/ui/ScrollView.h"
#include "support/TestWorld.h"

namespace {

using host::Color4B;
using host::Sprite;
using host::Vec2;

::testing::AssertionResult near(const Color4B& got, const Color4B& want, int tolerance = 3) {
    // The channel that is furthest off decides, so one wrong channel cannot be averaged away by
    // three good ones.
    int worst = std::max({std::abs(got.r - want.r), std::abs(got.g - want.g), std::abs(got.b - want.b),
                          std::abs(got.a - want.a)});
    if (worst <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << int(got.r) << "," << int(got.g) << "," << int(got.b)
                                         << "," << int(got.a) << ") is not (" << int(want.r) << ","
                                         << int(want.g) << "," << int(want.b) << "," << int(want.a) << ")";
}

// The colour a placeholder leaves on a transparent canvas: each channel is multiplied by alpha,
// and adding 127 rounds to nearest. A channel of 200 at alpha 128 gives (25600 + 127) / 255 = 100;
// at alpha 255 it is unchanged.
Color4B placeholder(const std::string& name, uint8_t alpha = 255) {
    host::Color3B c = host::PictureCache::placeholderColour(name);
    return {uint8_t((c.r * alpha + 127) / 255), uint8_t((c.g * alpha + 127) / 255),
            uint8_t((c.b * alpha + 127) / 255), alpha};
}

const Color4B kClear{0, 0, 0, 0};

// A scene on a transparent canvas, so alpha reads back as drawn.
struct RenderTest : ::testing::Test {
    explicit RenderTest(runner::HostSettings settings = {}) : world(std::move(settings)) {}

    void SetUp() override {
        // These sizes fix the geometry that the tests calculate with: a 100 x 100 icon placed at
        // (150, 1150) covers x 100 to 200 and y 1100 to 1200.
        host::ResourceManifest::getInstance()->loadFromText(R"({"atlases": {"main_scene.plist": {
            "icon_a.png": [100, 100], "icon_b.png": [300, 300], "ring.png": [100, 100], "frame9.png": [30, 30],
            "flag.png": [40, 20], "btn_n.png": [120, 60], "btn_p.png": [120, 60], "btn_d.png": [120, 60],
            "panel.png": [50, 50], "bar.png": [200, 20], "half.png": [100, 100]}}})",
                                                            "fixture.json");
        host::SpriteFrameCache::getInstance()->reset();
        host::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("main_scene.plist");
        scene = world.runEmptyScene();
        renderer.setBackground(kClear);
    }

    // Without a parent the sprite goes into the scene. It is returned so that the caller can go on
    // to change its opacity, scale or visibility.
    std::shared_ptr<Sprite> sprite(const std::string& frame, Vec2 at, host::Node* parent = nullptr) {
        auto s = Sprite::createWithSpriteFrameName(frame);
        s->setPosition(at);
        (parent ? parent : scene.get())->addChild(s);
        return s;
    }

    Color4B at(double x, double y) { return renderer.canvas().pixelAt(x, y); }
    // Each design point's pixel against its expected colour.
    void expectPixels(const std::vector<std::pair<Vec2, Color4B>>& expected) {
        for (const auto& [p, c] : expected) EXPECT_TRUE(near(at(p.x, p.y), c)) << "at " << p.x << ", " << p.y;
    }

    // Members are destroyed in reverse order, so the renderer and the scene go before the world
    // they were used with.
    testing_world::TestWorld world;
    std::shared_ptr<host::Node> scene;
    host::SoftwareRenderer renderer;
};

TEST_F(RenderTest, PlaceholdersClippingAndOpacity) {
    // A placeholder: the name's colour inside a darker rim.
    sprite("icon_a.png", {150, 1150});
    // Half transparent, on its own and through a cascading parent.
    sprite("icon_a.png", {400, 1150})->setOpacity(128);
    // The child keeps its own full opacity, so the 128 can reach it only by cascading. Its probe
    // at (560, 1110) therefore expects the same colour as the sprite that was faded directly.
    auto fading = host::Node::create();
    fading->setCascadeOpacityEnabled(true);
    fading->setOpacity(128);
    scene->addChild(fading);
    sprite("icon_a.png", {600, 1150}, fading.get());
    // A 300 x 300 picture seen through a 200 x 100 window at (100..300, 400..500).
    auto window = host::Sprite::createWithSpriteFrameName("icon_a.png");
    window->setScale(2, 1);
    window->setPosition(200, 450);
    auto clip = host::ClippingNode::create(window);
    scene->addChild(clip);
    // Unclipped, this picture would cover x 50 to 350 and y 300 to 600, so the four probes just
    // outside the window would be filled if clipping failed.
    sprite("icon_b.png", {200, 450}, clip.get());
    // A scroll view shows its container only inside its 200 x 100 view at (450..650, 400..500).
    auto view = host::ScrollView::create();
    view->setContentSize({200, 100});
    // With the container's top at the view's top, its offset is 100 - 400 = -300. The sprite's
    // centre then lies at 400 - 300 + 250 = 350 and it spans y 200 to 500, filling the view. At
    // offset 0 it would span 500 to 800 and the view would be empty.
    view->setInnerContainerSize({200, 400});
    view->setPosition(450, 400);
    scene->addChild(view);
    sprite("icon_b.png", {100, 250}, view->getInnerContainer());
    // A hidden node and its subtree are not drawn.
    auto hidden = sprite("icon_b.png", {375, 800});
    hidden->setVisible(false);

    renderer.drawRunningScene();
    const Color4B a = placeholder("icon_a.png"), b = placeholder("icon_b.png");
    // The rim has three fifths of each channel in integer arithmetic, so 200 becomes 120.
    const Color4B rim{uint8_t(a.r * 3 / 5), uint8_t(a.g * 3 / 5), uint8_t(a.b * 3 / 5), 255};
    expectPixels({
        {{110, 1110}, a},
        {{100.5, 1150}, rim},
        {{99, 1150}, kClear},
        {{360, 1110}, placeholder("icon_a.png", 128)},
        {{560, 1110}, placeholder("icon_a.png", 128)},
    });

    expectPixels({
        {{105, 405}, b},
        {{295, 495}, b},
        {{95, 450}, kClear},
        {{305, 450}, kClear},
        {{200, 395}, kClear},
        {{200, 505}, kClear},
        {{455, 405}, b},
        {{645, 495}, b},
        {{445, 450}, kClear},
        {{655, 450}, kClear},
        {{550, 395}, kClear},
        {{550, 505}, kClear},
        {{375, 800}, kClear},
    });
}

TEST_F(RenderTest, WidgetsShowTheirCurrentPictureAtTheirSize) {
    auto button = host::Button::create("btn_n.png", "btn_p.png", "btn_d.png", host::TextureResType::Plist);
    button->setPosition(200, 1100);
    scene->addChild(button);
    // Nine-slice stretches a 50 x 50 panel to 300 x 60.
    auto panel = host::ImageView::create("panel.png", host::TextureResType::Plist);
    // Stretched, the panel covers x 225 to 525 and y 870 to 930. At its own 50 x 50 it would end
    // at x 350 and 400, and both filled probes would miss it.
    panel->setScale9Enabled(true);
    panel->setContentSize({300, 60});
    panel->setPosition(375, 900);
    scene->addChild(panel);
    // A quarter of the 200-point bar is 50 points, so it is filled from x 275 to 325: the probe at
    // 285 is lit and the one at 330 is empty.
    auto bar = host::LoadingBar::create("bar.png", host::TextureResType::Plist, 25);
    bar->setPosition(375, 700);
    scene->addChild(bar);

    renderer.drawRunningScene();
    expectPixels({
        {{150, 1080}, placeholder("btn_n.png")},
        {{250, 1120}, placeholder("btn_n.png")},
        {{265, 1100}, kClear},
        {{230, 895}, placeholder("panel.png")},
        {{520, 925}, placeholder("panel.png")},
        {{530, 900}, kClear},
        {{285, 700}, placeholder("bar.png")},
        {{330, 700}, kClear},
    });

    button->setHighlighted(true);
    renderer.drawRunningScene();
    EXPECT_TRUE(near(at(150, 1080), placeholder("btn_p.png")));
    // No call takes the highlight back first, yet the disabled picture must be the one shown.
    button->setEnabled(false);
    renderer.drawRunningScene();
    EXPECT_TRUE(near(at(150, 1080), placeholder("btn_d.png")));
}

TEST_F(RenderTest, ChineseTextIsDrawnInItsMeasuredCells) {
    const std::string text = "金币商会";
    auto label = host::Label::createWithTTF(text, "", 40);
    label->setTextColor({255, 255, 255, 255});
    label->setPosition(375, 700);
    scene->addChild(label);
    // The cell positions below rest on this width: 160 points centred on 375 run from 295 to 455.
    // With another width they would be meaningless, hence the assertion that stops the test.
    ASSERT_EQ(label->getContentSize().width, 160);

    renderer.drawRunningScene();
    // Each character fills its own 40-point cell with a glyph of its own; nothing leaks outside.
    std::set<std::vector<bool>> shapes;
    for (int cell = 0; cell < 4; ++cell) {
        std::vector<bool> shape;
        int lit = 0;
        // Every second pixel is sampled each way, 24 rows by 20 columns, which makes 480 samples
        // per cell.
        for (int y = 676; y < 724; y += 2)
            for (int x = 295 + cell * 40; x < 335 + cell * 40; x += 2) {
                bool on = at(x + 0.5, y + 0.5).a > 128;
                shape.push_back(on);
                lit += on;
            }
        EXPECT_GT(lit, 40) << "cell " << cell;
        shapes.insert(shape);
    }
    // A font that drew one and the same box for missing characters would leave a single shape in
    // the set.
    EXPECT_EQ(shapes.size(), 4u);
    // Both columns lie 3.5 points outside the text, and their alpha must be exactly zero, with no
    // tolerance.
    for (int y = 660; y < 740; ++y) {
        EXPECT_EQ(at(291.5, y + 0.5).a, 0) << y;
        EXPECT_EQ(at(458.5, y + 0.5).a, 0) << y;
    }
}

TEST_F(RenderTest, AnEditBoxShowsTheEndOfATextTooLongForIt) {
    std::string text;
    // Forty characters of 20 points make 800 points of text for a box 200 wide.
    for (int i = 0; i < 40; ++i) text += "商";
    auto box = host::EditBox::create({200, 40});
    box->setFontSize(20);
    box->setFontColor(Color4B{255, 255, 255, 255});
    box->setPosition(375, 600);  // 275 to 475
    box->setText(text);
    scene->addChild(box);
    renderer.drawRunningScene();
    auto lit = [&](int fromX, int toX) {
        int n = 0;
        for (int x = fromX; x < toX; ++x)
            for (int y = 585; y < 615; ++y) n += at(x + 0.5, y + 0.5).a > 128;
        return n;
    };
    // Nine characters of 20 fit between the indents: 280 to 460.
    EXPECT_GT(lit(280, 300), 10);
    EXPECT_GT(lit(440, 460), 10);
    // Text running out of the box to the right would light pixels here, up to the canvas edge.
    EXPECT_EQ(lit(462, 750), 0);
}

TEST_F(RenderTest, AHugeLineDrawsItsVisibleStartWithinBoundedMemory) {
    std::string text;
    // The line is 2000 x 300 = 600,000 points wide; as one picture 300 high with four bytes per
    // pixel it would take 720 MB.
    for (int i = 0; i < 2000; ++i) text += "商";
    auto label = host::Label::createWithTTF(text, "", 300);
    // Anchored at its lower left corner, the line starts at x 0. A centred anchor would put its
    // start 300,000 points left of the canvas.
    label->setAnchorPoint({0, 0});
    label->setPosition(0, 500);
    label->setTextColor({255, 255, 255, 255});
    scene->addChild(label);
    renderer.drawRunningScene();
    int lit = 0;
    for (int x = 0; x < 300; x += 3)
        for (int y = 500; y < 860; y += 3) lit += at(x + 0.5, y + 0.5).a > 128;
    EXPECT_GT(lit, 500);
}

TEST_F(RenderTest, RadialAndBarProgressShowTheirShare) {
    struct Case {
        // The last four flags tell which quadrants of the picture must be visible; the fields
        // before them are the timer's settings.
        host::ProgressTimer::Type type;
        double percentage;
        bool reverse;
        Vec2 mid, rate;
        bool topLeft, topRight, bottomLeft, bottomRight;
    };
    using T = host::ProgressTimer::Type;
    // Radial progress runs clockwise from the top: 70 percent is 252 degrees, which passes the
    // lower left probe at 225 but not the upper left one at 315. A bar grows from its midpoint
    // along the axes with a rate of 1 and keeps its full extent along an axis with rate 0, so
    // midpoint (0.5, 1) with rate (0, 1) at 50 percent shows the top half.
    const Case cases[] = {
        {T::Radial, 25, false, {0.5, 0.5}, {1, 1}, false, true, false, false},
        {T::Radial, 25, true, {0.5, 0.5}, {1, 1}, true, false, false, false},
        {T::Radial, 70, false, {0.5, 0.5}, {1, 1}, false, true, true, true},
        {T::Radial, 0, false, {0.5, 0.5}, {1, 1}, false, false, false, false},
        {T::Bar, 50, false, {0, 0.5}, {1, 0}, true, false, true, false},
        {T::Bar, 50, false, {0.5, 1}, {0, 1}, true, true, false, false},
        {T::Bar, 100, false, {0, 0}, {1, 0}, true, true, true, true},
    };
    // One timer serves all cases, so each case sets all five properties; one left out would carry
    // over from the case before.
    auto timer = host::ProgressTimer::create(Sprite::createWithSpriteFrameName("ring.png"));
    timer->setPosition(375, 667);
    scene->addChild(timer);
    const Color4B on = placeholder("ring.png");
    for (const auto& c : cases) {
        timer->setType(c.type);
        timer->setPercentage(c.percentage);
        timer->setReverseDirection(c.reverse);
        timer->setMidpoint(c.mid);
        timer->setBarChangeRate(c.rate);
        renderer.drawRunningScene();
        auto shown = [&](double x, double y) { return at(x, y).a > 0; };
        // The index comes from the address of the element, which works because c is a reference
        // into the array and not a copy.
        std::string what = "case " + std::to_string(&c - cases);
        EXPECT_EQ(shown(345, 697), c.topLeft) << what;
        EXPECT_EQ(shown(405, 697), c.topRight) << what;
        EXPECT_EQ(shown(345, 637), c.bottomLeft) << what;
        EXPECT_EQ(shown(405, 637), c.bottomRight) << what;
        // Visibility looks at alpha alone, so the colour is compared as well where this quadrant
        // is shown.
        if (c.topRight) {
            EXPECT_TRUE(near(at(405, 697), on)) << what;
        }
    }
}

TEST_F(RenderTest, ScreenshotIsAPngOfTheDesignArea) {
    sprite("icon_a.png", {375, 667});
    // The test does not create the "shots" folder itself before asking for the file.
    auto path = world.writableDir() + "/shots/scene.png";
    ASSERT_TRUE(renderer.screenshot(path));
    SDL_Surface* png = IMG_Load(path.c_str());
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->w, 750);
    EXPECT_EQ(png->h, 1334);
    SDL_FreeSurface(png);
}

// A resource folder of its own, made before the test world that reads it.
struct ResourceDir {
    // Member initialisers run before the constructor body, so path is already set here.
    ResourceDir() { std::filesystem::create_directories(path + "/main_scene"); }
    ~ResourceDir() { std::filesystem::remove_all(path); }
    // The process id keeps test processes that run at the same time out of each other's folder.
    std::string path =
        (std::filesystem::temp_directory_path() / ("harbor-pictures-" + std::to_string(::getpid()))).string();
};

// Pictures that exist under the resource root are drawn instead of placeholders.
struct PictureFileTest : ResourceDir, RenderTest {
    // Static because it is called to build the argument for the RenderTest base, before that base
    // exists.
    static runner::HostSettings withResources(const std::string& dir) {
        runner::HostSettings s;
        s.resDir = dir + "/";
        return s;
    }
    // Bases are built in the order they are listed, so ResourceDir must stay first: path is read
    // here. In reverse, the world is destroyed before its folder is removed.
    PictureFileTest() : RenderTest(withResources(path)) {}

    // A picture made of rectangles of colour, each {x, y, w, h} in pixels from the top-left.
    void writePicture(const std::string& name, int w, int h,
                      const std::vector<std::pair<SDL_Rect, Color4B>>& fills) {
        // A new surface starts zeroed, so pixels that no rectangle covers stay transparent.
        // Rectangles are filled in order, and a later one overwrites an earlier one.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        for (const auto& [r, c] : fills) SDL_FillRect(s, &r, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
        ASSERT_EQ(IMG_SavePNG(s, (path + "/main_scene/" + name).c_str()), 0);
        SDL_FreeSurface(s);
    }
};

TEST_F(PictureFileTest, PictureFilesAreDrawnMirroredGreyAndNineSliced) {
    const Color4B red{220, 20, 20, 255}, blue{20, 20, 220, 255}, green{20, 200, 40, 255};
    writePicture("flag.png", 40, 20, {{{0, 0, 20, 20}, red}, {{20, 0, 20, 20}, blue}});
    writePicture("frame9.png", 30, 30, {{{0, 0, 30, 30}, red}, {{10, 10, 10, 10}, green}});

    sprite("flag.png", {100, 1200});
    // A scale of -1 mirrors about the centre, so the sprite keeps its place from x 280 to 320 and
    // the two colours swap sides.
    sprite("flag.png", {300, 1200})->setScaleX(-1);
    sprite("flag.png", {500, 1200})->setGray(true);
    renderer.drawRunningScene();
    expectPixels({
        {{85, 1200}, red},
        {{115, 1200}, blue},
        {{285, 1200}, blue},
        {{315, 1200}, red},
    });
    // For this red the weighted sum is 65.78 + 11.74 + 2.28 = 79.8, which rounds to 80. The probe
    // at x 485 lies in the half that was red.
    uint8_t grey = uint8_t(std::lround(0.299 * red.r + 0.587 * red.g + 0.114 * red.b));
    EXPECT_TRUE(near(at(485, 1200), {grey, grey, grey, 255}));

    // Nine-slice: the 10-pixel border keeps its width around a 200 x 100 box.
    host::PictureCache cache(renderer.canvas().sdl());
    // From here the painter is driven directly, without the scene, so the canvas has to be emptied
    // by hand.
    renderer.canvas().clear(kClear);
    host::TextPainter texts(renderer.canvas().sdl());
    host::PicturePainter painter(renderer.canvas(), cache, texts);
    host::AffineTransform place;
    place.tx = 100, place.ty = 300;
    // The box lands on x 100 to 300 and y 300 to 400. Plain stretching would widen the border to
    // about 67 points across and 33 up, turning the green probes at (200, 315) and (115, 350) red.
    painter.drawNineSlice({"frame9.png", "main_scene.plist", ""}, {30, 30}, {10, 10, 10, 10},
                          {0, 0, 200, 100}, place, {255, 255, 255, 255}, false);
    expectPixels({
        {{105, 305}, red},
        {{200, 305}, red},
        {{295, 395}, red},
        {{200, 315}, green},
        {{115, 350}, green},
        {{285, 385}, green},
    });
}

TEST_F(PictureFileTest, StencilsWithAShapeKeepOnlyTheirPixels) {
    // The left half of the stencil picture is solid, the right half clear.
    writePicture("half.png", 100, 100, {{{0, 0, 50, 100}, {255, 255, 255, 255}}});
    // Centres the stencil and a 300 x 300 picture on the same point. The three centres are far
    // enough apart that the pictures do not overlap, so each probe tests one clip.
    auto clipped = [&](std::shared_ptr<host::Node> stencil, Vec2 at, bool inverted) {
        stencil->setPosition(at);
        auto clip = host::ClippingNode::create(stencil);
        // Stencil pixels with alpha 0 fall below this threshold, which is what cuts away the clear
        // half of the picture file.
        clip->setAlphaThreshold(0.05);
        clip->setInverted(inverted);
        scene->addChild(clip);
        // Half transparent, so a colour blended twice would show.
        sprite("icon_b.png", at, clip.get())->setOpacity(128);
    };
    clipped(Sprite::createWithSpriteFrameName("half.png"), {200, 1000}, false);
    // Inverted, the icon becomes a hole from (500, 950) to (600, 1050), and the picture shows
    // around it.
    clipped(Sprite::createWithSpriteFrameName("icon_a.png"), {550, 1000}, true);
    auto dot = host::DrawNode::create();
    // The probe at (335, 460) is 40 points off on both axes, about 56.6 from the centre: inside
    // the dot's bounding square but outside its radius of 50.
    dot->drawDot({0, 0}, 50, {255, 255, 255, 255});
    clipped(dot, {375, 500}, false);

    renderer.drawRunningScene();
    // Blended once, alpha is 128; a second pass would raise it to about 192, far beyond the
    // tolerance of 3.
    const Color4B half = placeholder("icon_b.png", 128);
    expectPixels({
        {{170, 1000}, half},
        {{230, 1000}, kClear},
        {{550, 1000}, kClear},
        {{480, 1000}, half},
        {{550, 1100}, half},
        {{375, 500}, half},
        {{335, 460}, kClear},
        {{375, 440}, kClear},
    });
}

}  // namespace
