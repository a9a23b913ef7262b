#include "platform/sdl/DrawListRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "platform/AlphaGroup.h"
#include "platform/ClipRect.h"
#include "platform/Image.h"
#include "platform/LogCapture.h"
#include "platform/RuntimeFixture.h"
#include "platform/TextLabel.h"
#include "platform/sdl/TextRenderer.h"
#include "platform/text/GlyphAtlas.h"
#include "platform/text/TextLayouter.h"
#include "platform/text/TextTestFonts.h"

namespace crostic {
namespace {

struct Rgb {
    int r = 0, g = 0, b = 0;
};

ScreenObject& Box(ScreenObject& parent, const std::string& name, Rect r, Color color) {
    ScreenObject& o = parent.CreateChild(name);
    o.Transform().anchorMin = o.Transform().anchorMax = {0, 0};
    o.Transform().pivot = {0, 0};
    o.Transform().anchoredPosition = {r.x, r.y};
    o.Transform().sizeDelta = {r.width, r.height};
    o.AddComponent<Image>().color = color;
    return o;
}

// Draws the scene with the software renderer into a 540 x 960 image (half the canvas).
class DrawListRendererTest : public RuntimeFixture {
  protected:
    void SetUp() override {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(surface, nullptr);
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr);
        layouter = std::make_unique<TextLayouter>(GameFonts());
        atlas = std::make_unique<GlyphAtlas>(GameFonts(), 512, 512);
        text = std::make_unique<TextRenderer>(renderer, *layouter, *atlas);
        drawer = std::make_unique<DrawListRenderer>(
            renderer, std::string(CROSTIC_SOURCE_DIR) + "/assets/icons", text.get());
        view = CanvasView::Fit(540, 960, 540, 960);
    }
    void TearDown() override {
        drawer.reset();
        text.reset();
        if (renderer != nullptr) {
            SDL_DestroyRenderer(renderer);
        }
        if (surface != nullptr) {
            SDL_FreeSurface(surface);
        }
    }
    void Draw() {
        runtime.LayoutNow();
        drawer->Draw(DrawList::Build({&runtime.SceneRoot()}), view);
        SDL_RenderFlush(renderer);
    }
    Rgb Pixel(int x, int y) const {
        const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
        const std::uint32_t p = reinterpret_cast<const std::uint32_t*>(row)[x];
        return {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF),
                static_cast<int>(p & 0xFF)};
    }
    // The pixel showing a canvas point.
    Rgb At(Vec2 canvas) const {
        const Vec2 p = view.CanvasToPixel(canvas);
        return Pixel(std::clamp(static_cast<int>(p.x), 0, 539), std::clamp(static_cast<int>(p.y), 0, 959));
    }
    static bool Near(Rgb a, Color c, int tolerance = 6) {
        return std::abs(a.r - static_cast<int>(c.r * 255)) <= tolerance &&
               std::abs(a.g - static_cast<int>(c.g * 255)) <= tolerance &&
               std::abs(a.b - static_cast<int>(c.b * 255)) <= tolerance;
    }
    // Output columns in [x0, x1) of rows [y0, y1) holding a pixel unlike the background.
    std::pair<int, int> InkColumns(int x0, int x1, int y0, int y1, Rgb background) const {
        int first = -1;
        int last = -1;
        for (int x = x0; x < x1; ++x) {
            for (int y = y0; y < y1; ++y) {
                const Rgb p = Pixel(x, y);
                if (std::abs(p.r - background.r) + std::abs(p.g - background.g) +
                        std::abs(p.b - background.b) >
                    60) {
                    first = first < 0 ? x : first;
                    last = x;
                    break;
                }
            }
        }
        return {first, last};
    }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<TextLayouter> layouter;
    std::unique_ptr<GlyphAtlas> atlas;
    std::unique_ptr<TextRenderer> text;
    std::unique_ptr<DrawListRenderer> drawer;
    CanvasView view;
};

const Color WHITE = Color::White();
const Color CREAM = Color::Hex(0xFFF8EC);
const Color RED = Color::Hex(0xE5484D);
const Color GREEN = Color::Hex(0x3FAE6A);

TEST_F(DrawListRendererTest, RoundedCardHasClearCornersAndASoftShadowBelow) {
    Build([](ScreenObject& root) {
        Box(root, "Back", {0, 0, 1080, 1920}, WHITE);
        Image& card = *Box(root, "Card", {200, 800, 600, 400}, RED).GetComponent<Image>();
        card.shape = ImageShape::RoundedRectangle;
        card.cornerRadius = 60;
        card.shadowBlur = 30;
        card.shadowOffset = {0, -20};
        card.shadowColor = Color::Black().WithAlpha(0.6f);
    });
    Draw();
    EXPECT_TRUE(Near(At({500, 1000}), RED));
    EXPECT_TRUE(Near(At({204, 1000}), RED));   // straight edge
    EXPECT_FALSE(Near(At({204, 1196}), RED));  // corner rounded away
    // The shadow darkens the white below the card and fades out further away.
    const Rgb below = At({500, 790});
    EXPECT_LT(below.r, 200);
    EXPECT_TRUE(Near(At({500, 700}), WHITE));
    EXPECT_TRUE(Near(At({100, 1000}), WHITE));
}

TEST_F(DrawListRendererTest, ClipRectKeepsChildrenInsideAndLaterSiblingsDrawOnTop) {
    Build([](ScreenObject& root) {
        Box(root, "Back", {0, 0, 1080, 1920}, WHITE);
        ScreenObject& view = Box(root, "View", {200, 200, 400, 400}, CREAM);
        view.AddComponent<ClipRect>();
        Box(view, "Huge", {-200, -200, 800, 800}, RED);
        Box(root, "After", {500, 500, 300, 300}, GREEN);
    });
    Draw();
    EXPECT_TRUE(Near(At({300, 300}), RED));
    EXPECT_TRUE(Near(At({100, 300}), WHITE));  // left of the clip
    EXPECT_TRUE(Near(At({300, 700}), WHITE));  // above it
    // The sibling after the clipped view is not clipped, and covers it where they overlap.
    EXPECT_TRUE(Near(At({550, 550}), GREEN));
    EXPECT_TRUE(Near(At({750, 750}), GREEN));
}

TEST_F(DrawListRendererTest, GradientRotationAndPartialFill) {
    Build([](ScreenObject& root) {
        Box(root, "Back", {0, 0, 1080, 1920}, WHITE);
        Image& sky = *Box(root, "Sky", {0, 1400, 1080, 500}, RED).GetComponent<Image>();
        sky.gradient = true;
        sky.bottomColor = GREEN;
        ScreenObject& bar = Box(root, "Bar", {390, 580, 300, 40}, RED);
        bar.Transform().pivot = {0.5f, 0.5f};
        bar.Transform().anchoredPosition = {540, 600};
        bar.Transform().rotation = 90;
        Box(root, "Progress", {100, 100, 400, 100}, GREEN).GetComponent<Image>()->fillAmount = 0.5f;
    });
    Draw();
    EXPECT_TRUE(Near(At({540, 1896}), RED, 12));
    EXPECT_TRUE(Near(At({540, 1404}), GREEN, 12));
    // Turned a quarter: tall, not wide.
    EXPECT_TRUE(Near(At({540, 700}), RED));
    EXPECT_TRUE(Near(At({660, 600}), WHITE));
    // Filled from the right edge.
    EXPECT_TRUE(Near(At({450, 150}), GREEN));
    EXPECT_TRUE(Near(At({150, 150}), WHITE));
}

TEST_F(DrawListRendererTest, IconsAreDrawnAndAMissingOneIsReportedOnce) {
    Build([](ScreenObject& root) {
        Box(root, "Back", {0, 0, 1080, 1920}, Color::Black());
        Box(root, "Heart", {100, 100, 200, 200}, WHITE).GetComponent<Image>()->icon = "heart";
        Box(root, "Nothing", {500, 100, 200, 200}, WHITE).GetComponent<Image>()->icon = "no-such-icon";
    });
    LogCapture log;
    Draw();
    Draw();
    const Rgb heart = At({200, 190});
    EXPECT_GT(heart.r, 150);
    EXPECT_LT(heart.g, 120);
    EXPECT_TRUE(Near(At({600, 200}), Color::Black()));
    EXPECT_EQ(log.Count(LogLevel::Warning, "no-such-icon"), 1);
}

// A dialog made ahead while hidden (two large shadowed shapes, a small outlined one, an icon that
// pops in from nothing, a label, under a fade): each preparation makes at most one large texture
// and at least one thing, and the frame that shows the dialog makes no texture and no glyph; a
// child left hidden is not made.
TEST_F(DrawListRendererTest, AHiddenDialogPreparedAheadIsShownWithoutMakingAnything) {
    ScreenObject* dialog = nullptr;
    ScreenObject* popping = nullptr;
    AlphaGroup* fade = nullptr;
    Build([&](ScreenObject& root) {
        Box(root, "Back", {0, 0, 1080, 1920}, CREAM);
        dialog = &Box(root, "Dialog", {0, 0, 1080, 1920}, Color::Black().WithAlpha(0.8f));
        fade = &dialog->AddComponent<AlphaGroup>();
        fade->alpha = 0.0f;
        for (const Rect& r : {Rect{80, 400, 920, 1200}, Rect{140, 500, 800, 600}}) {
            Image& card = *Box(*dialog, "Card", r, WHITE).GetComponent<Image>();
            card.shape = ImageShape::RoundedRectangle;
            card.cornerRadius = 40.0f;
            card.shadowBlur = 30.0f;
            card.shadowColor = Color::Black().WithAlpha(0.4f);
        }
        Image& pill = *Box(*dialog, "Pill", {300, 1300, 480, 96}, GREEN).GetComponent<Image>();
        pill.shape = ImageShape::RoundedRectangle;
        pill.cornerRadius = 48.0f;
        pill.outlineWidth = 4.0f;
        pill.outlineColor = RED;
        popping = &Box(*dialog, "Icon", {440, 700, 200, 200}, WHITE);
        popping->GetComponent<Image>()->icon = "heart";
        popping->Transform().localScale = {0, 0};
        Box(*dialog, "Later", {100, 100, 300, 300}, RED).GetComponent<Image>()->shape = ImageShape::Ellipse;
        dialog->Find("Later")->SetActive(false);
        if (GameFonts().HasFaces()) {
            TextLabel::AddTo(Box(*dialog, "Title", {140, 1150, 800, 120}, Color::Clear()), u"آفرین", 72,
                             FontWeight::Bold, Color::Black());
        }
        dialog->SetActive(false);
    });
    runtime.LayoutNow();
    const DrawList shown = DrawList::BuildAsShown(*dialog);
    // With time enough a call stops only for the second large card; with none, each call makes
    // one thing.
    struct Budget {
        double ms;
        int calls;
    };
    for (const Budget& b : {Budget{100.0, 2}, Budget{0.0, 5}}) {
        TearDown();
        SetUp();
        Draw();
        const size_t before = drawer->Textures().Size();
        const std::size_t glyphsBefore = atlas->GlyphCount();
        int calls = 0;
        bool done = false;
        size_t made = before;
        while (!done && calls < 20) {
            const std::size_t glyphs = atlas->GlyphCount();
            done = drawer->Prepare(shown, view, b.ms);
            ++calls;
            const size_t now = drawer->Textures().Size();
            if (b.ms == 0.0) {
                EXPECT_LE(now, made + 1) << "call " << calls;
                EXPECT_TRUE(done || now > made || atlas->GlyphCount() > glyphs) << "call " << calls;
            }
            made = now;
        }
        EXPECT_TRUE(done) << b.ms;
        EXPECT_EQ(calls, GameFonts().HasFaces() || b.ms > 0.0 ? b.calls : b.calls - 1) << b.ms;
        // The two cards, the pill and the icon; the ellipse left hidden is not among them.
        EXPECT_EQ(made, before + 4) << b.ms;
        if (GameFonts().HasFaces()) {
            EXPECT_GT(atlas->GlyphCount(), glyphsBefore) << b.ms;
        }
        EXPECT_TRUE(drawer->Prepare(shown, view, 100.0));
        EXPECT_EQ(drawer->Textures().Size(), made);
    }
    const size_t made = drawer->Textures().Size();
    const std::size_t glyphs = atlas->GlyphCount();

    dialog->SetActive(true);
    fade->alpha = 1.0f;
    popping->Transform().localScale = {1, 1};
    Draw();
    EXPECT_EQ(drawer->Textures().Size(), made);
    EXPECT_EQ(atlas->GlyphCount(), glyphs);
    EXPECT_FALSE(drawer->Deferred());
    EXPECT_TRUE(Near(At({540, 1000}), WHITE));
}

// A screen drawn with a drawing time makes at least one picture a frame and, past its time,
// leaves out what still needs making; what a frame shows stays in the next ones, and the last
// frame is the screen drawn with no limit. Without a time, one frame draws it all.
TEST_F(DrawListRendererTest, AScreenDrawnWithADrawingTimeIsBuiltOverFramesWithoutTakingBackWhatItShowed) {
    Build([&](ScreenObject& root) {
        Box(root, "Back", {0, 0, 1080, 1920}, CREAM);
        for (int i = 0; i < 5; ++i) {
            const float y = 100.0f + 300.0f * static_cast<float>(i);
            Image& tile = *Box(root, "Tile" + std::to_string(i), {100, y, 400.0f + 40.0f * i, 200}, GREEN)
                               .GetComponent<Image>();
            tile.shape = ImageShape::RoundedRectangle;
            tile.cornerRadius = 30.0f;
            tile.shadowBlur = 12.0f;
            tile.shadowColor = Color::Black().WithAlpha(0.3f);
        }
        Box(root, "Icon", {700, 100, 200, 200}, WHITE).GetComponent<Image>()->icon = "heart";
        if (GameFonts().HasFaces()) {
            TextLabel::AddTo(Box(root, "Title", {600, 700, 400, 120}, Color::Clear()), u"آغاز", 72,
                             FontWeight::Bold, Color::Black());
        }
    });
    runtime.LayoutNow();
    const DrawList list = DrawList::Build({&runtime.SceneRoot()});
    auto pixels = [this] {
        SDL_RenderFlush(renderer);
        const auto* p = static_cast<const std::uint32_t*>(surface->pixels);
        return std::vector<std::uint32_t>(p, p + 540 * 960);
    };
    struct Limit {
        double ms;
        bool spread;
    };
    for (const Limit& limit : {Limit{0.0, true}, Limit{-1.0, false}}) {
        TearDown();
        SetUp();
        std::vector<std::uint32_t> shown(540 * 960, 0);
        int frames = 0;
        do {
            const size_t textures = drawer->Textures().Size();
            const std::size_t glyphs = atlas->GlyphCount();
            drawer->Draw(list, view, nullptr, 1, limit.ms);
            ++frames;
            const std::vector<std::uint32_t> now = pixels();
            EXPECT_TRUE(drawer->Textures().Size() > textures || atlas->GlyphCount() > glyphs) << frames;
            size_t takenBack = 0;
            for (size_t i = 0; i < now.size(); ++i) {
                takenBack += frames > 1 && shown[i] != now[i] && shown[i] != shown[0] ? 1 : 0;
            }
            EXPECT_EQ(takenBack, 0u) << "frame " << frames;
            shown = now;
        } while (drawer->Deferred() && frames < 30);
        EXPECT_FALSE(drawer->Deferred());
        EXPECT_EQ(frames > 1, limit.spread);
        drawer->Draw(list, view);
        EXPECT_TRUE(pixels() == shown) << limit.ms;
    }
}

TEST_F(DrawListRendererTest, LabelsAreAlignedInTheirBoxAndNotShapedAgainWhenUnchanged) {
    if (!GameFonts().HasFaces()) {
        GTEST_SKIP() << "no Persian face on this machine";
    }
    TextLabel* right = nullptr;
    Build([&](ScreenObject& root) {
        Box(root, "Back", {0, 0, 1080, 1920}, WHITE);
        ScreenObject& a = Box(root, "Right", {100, 1500, 800, 100}, WHITE);
        right = &a.AddComponent<TextLabel>();
        right->SetText(u"مرحله 12");
        right->fontSize = 60;
        right->align = HorizontalAlign::Right;
        right->color = Color::Black();
        ScreenObject& b = Box(root, "Left", {100, 1200, 800, 100}, WHITE);
        TextLabel& left = b.AddComponent<TextLabel>();
        left.SetText(u"مرحله 12");
        left.fontSize = 60;
        left.align = HorizontalAlign::Left;
        left.color = Color::Black();
    });
    Draw();
    const Rgb white{255, 255, 255};
    // Output pixels: the boxes span x 50..450; the right one's rows 160..210, the left one's 310..360.
    const auto [rightFirst, rightLast] = InkColumns(0, 540, 160, 210, white);
    const auto [leftFirst, leftLast] = InkColumns(0, 540, 310, 360, white);
    ASSERT_GE(rightFirst, 0);
    ASSERT_GE(leftFirst, 0);
    EXPECT_GE(rightFirst, 50);
    EXPECT_NEAR(rightLast, 449, 6);
    EXPECT_NEAR(leftFirst, 50, 6);
    EXPECT_LE(leftLast, 450);
    EXPECT_NEAR(rightLast - rightFirst, leftLast - leftFirst, 2);
    // Nothing drawn above or below the boxes.
    EXPECT_EQ(InkColumns(0, 540, 0, 150, white).first, -1);

    const std::uint64_t shaped = layouter->ShapeCount();
    Draw();
    EXPECT_EQ(layouter->ShapeCount(), shaped);
    right->SetText(u"مرحله 13");
    Draw();
    EXPECT_GT(layouter->ShapeCount(), shaped);
}

// What a label paints, found pixel by pixel, lies inside the bounds the text renderer reports
// for it, upright, scaled by an animation and turned; those bounds are far tighter than what the
// box and font size allow, which is what keeps a changed letter's repaint to its own cell.
TEST_F(DrawListRendererTest, EveryPixelALabelPaintsLiesInsideItsInkBounds) {
    if (!GameFonts().HasFaces()) {
        GTEST_SKIP() << "no Persian face on this machine";
    }
    struct Case {
        const char* name;
        Vec2 scale;
        float rotation;
    };
    const Case cases[] = {{"upright", {1, 1}, 0}, {"popping", {1.3f, 1.3f}, 0}, {"turned", {1, 1}, 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build([&](ScreenObject& root) {
            Box(root, "Back", {0, 0, 1080, 1920}, WHITE);
            // The cell itself is not drawn: only the letter's pixels count.
            ScreenObject& cell = Box(root, "Cell", {400, 900, 120, 130}, Color{1, 1, 1, 0});
            cell.Transform().localScale = c.scale;
            cell.Transform().rotation = c.rotation;
            TextLabel& letter = cell.AddComponent<TextLabel>();
            letter.SetText(u"ژ");
            letter.fontSize = 80;
            letter.color = Color::Black();
        });
        Draw();
        const DrawList list = DrawList::Build({&runtime.SceneRoot()});
        const auto label =
            std::find_if(list.Commands().begin(), list.Commands().end(),
                         [](const DrawCommand& cmd) { return cmd.kind == DrawCommand::Kind::Text; });
        ASSERT_NE(label, list.Commands().end());
        const Rect ink = text->InkBounds(*label, view);
        int painted = 0;
        for (int y = 0; y < 960; ++y) {
            for (int x = 0; x < 540; ++x) {
                const Rgb p = Pixel(x, y);
                if (p.r == 255 && p.g == 255 && p.b == 255) {
                    continue;
                }
                ++painted;
                EXPECT_TRUE(x >= ink.x && x + 1 <= ink.x + ink.width && y >= ink.y &&
                            y + 1 <= ink.y + ink.height)
                    << "pixel " << x << ", " << y;
            }
        }
        EXPECT_GT(painted, 50);
        const Rect loose = view.CanvasToPixelRect(DrawList::Bounds(*label));
        EXPECT_LT(ink.width * ink.height * 3.0f, loose.width * loose.height);
    }
}

// A drawer with a history (stretched and tinted copies kept, the backdrop composed) paints, whole
// or in part, exactly what a drawer with none paints whole, through changes over and under it.
TEST_F(DrawListRendererTest, ADrawerWithAHistoryPaintsWhatAFreshOnePaints) {
    ScreenObject* night = nullptr;
    ScreenObject* veil = nullptr;
    ScreenObject* ring = nullptr;
    ScreenObject* heart = nullptr;
    Build([&](ScreenObject& root) {
        night = &Box(root, "Night", {0, 0, 1080, 1920}, Color::Hex(0x14213D));
        night->GetComponent<Image>()->gradient = true;
        night->GetComponent<Image>()->bottomColor = Color::Hex(0x1B3A6B);
        veil = &Box(root, "Veil", {0, 0, 1080, 1920}, WHITE.WithAlpha(0.25f));
        veil->GetComponent<Image>()->icon = "heart";
        ring = &Box(root, "Ring", {240, 800, 600, 240}, GREEN.WithAlpha(0.0f));
        Image& outline = *ring->GetComponent<Image>();
        outline.shape = ImageShape::RoundedRectangle;
        outline.cornerRadius = 120;
        outline.outlineWidth = 4;
        outline.outlineColor = GREEN.WithAlpha(0.45f);
        heart = &Box(root, "Heart", {100, 1500, 200, 200}, RED.WithAlpha(0.6f));
        heart->GetComponent<Image>()->icon = "heart";
    });
    // Output pixels the ring and the heart may cover at any size used below.
    const SDL_Rect ringArea{80, 380, 380, 200};
    const SDL_Rect heartArea{40, 100, 130, 130};
    struct Step {
        const char* what;
        std::function<void()> change;
        const SDL_Rect* damage;  // null: drawn whole
    };
    auto swell = [ring](float scale) {
        return [ring, scale] { ring->Transform().localScale = {scale, scale}; };
    };
    const std::vector<Step> steps = {
        {"first frame", [] {}, nullptr},
        {"the same again: the backdrop is composed", [] {}, nullptr},
        {"the ring swells", swell(1.13f), &ringArea},
        {"and swells on", swell(1.17f), &ringArea},
        {"back to a size drawn before", swell(1.13f), &ringArea},
        {"the heart fades", [&] { heart->GetComponent<Image>()->color = RED.WithAlpha(0.3f); }, &heartArea},
        {"the night turns green", [&] { night->GetComponent<Image>()->color = GREEN; }, nullptr},
        {"the ring moves over it", swell(1.05f), &ringArea},
        {"over it again", swell(1.1f), &ringArea},
        {"the veil thickens", [&] { veil->GetComponent<Image>()->color = WHITE.WithAlpha(0.5f); }, nullptr},
        {"and the heart comes back", [&] { heart->GetComponent<Image>()->color = RED; }, &heartArea},
    };
    SDL_Surface* freshSurface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* freshRenderer = SDL_CreateSoftwareRenderer(freshSurface);
    ASSERT_NE(freshRenderer, nullptr);
    bool composed = false;
    for (const Step& step : steps) {
        step.change();
        runtime.LayoutNow();
        const DrawList list = DrawList::Build({&runtime.SceneRoot()});
        std::vector<SDL_Rect> damage;
        if (step.damage != nullptr) {
            damage.push_back(*step.damage);
        }
        drawer->Draw(list, view, step.damage != nullptr ? &damage : nullptr);
        SDL_RenderFlush(renderer);
        composed = composed || drawer->StretchedBytes() >= 540u * 960u * 4u;
        {
            DrawListRenderer fresh(freshRenderer, std::string(CROSTIC_SOURCE_DIR) + "/assets/icons", nullptr);
            fresh.Draw(list, view);
            SDL_RenderFlush(freshRenderer);
        }
        const SDL_Rect area = step.damage != nullptr ? *step.damage : SDL_Rect{0, 0, 540, 960};
        int differing = 0;
        for (int y = area.y; y < area.y + area.h; ++y) {
            const auto* mine = reinterpret_cast<const std::uint32_t*>(
                static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch);
            const auto* theirs = reinterpret_cast<const std::uint32_t*>(
                static_cast<const std::uint8_t*>(freshSurface->pixels) + y * freshSurface->pitch);
            for (int x = area.x; x < area.x + area.w; ++x) {
                differing += (mine[x] & 0xFFFFFFu) != (theirs[x] & 0xFFFFFFu) ? 1 : 0;
            }
        }
        EXPECT_EQ(differing, 0) << step.what;
    }
    EXPECT_TRUE(composed) << "the backdrop was never composed";
    SDL_DestroyRenderer(freshRenderer);
    SDL_FreeSurface(freshSurface);
}

}  // namespace
}  // namespace crostic
