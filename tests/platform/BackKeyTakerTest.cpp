#include <string>
#include <vector>

#include "RuntimeFixture.h"
#include "platform/BackKeyTaker.h"
#include "platform/Input.h"
#include "platform/ScreenObject.h"

namespace crostic {
namespace {

// The screen under every panel: it reads the back key as the level map does.
class ScreenBack : public ComponentOf<ScreenBack, Behaviour> {
  public:
    int presses = 0;
    void Update() override {
        if (Runtime::Instance().GetInput().GetKeyDown(Key::Back)) {
            ++presses;
        }
    }
};

TEST(InputBackTakersTest, TheTopmostTakerAloneGetsBackAndThePressThatClosesItReachesNothingElse) {
    Input input;
    const int book = 0, sheet = 0;
    const auto press = [&input] {
        input.QueueKey(Key::Back);
        input.BeginFrame();
    };
    input.TakeBack(&book);
    input.TakeBack(&sheet);
    press();
    EXPECT_TRUE(input.BackKeyDown(&sheet));
    EXPECT_FALSE(input.BackKeyDown(&book));
    EXPECT_FALSE(input.GetKeyDown(Key::Back));
    // The sheet closes on this press: for the rest of the frame the book and the screen see none.
    input.ReleaseBack(&sheet);
    EXPECT_FALSE(input.BackKeyDown(&book));
    EXPECT_FALSE(input.GetKeyDown(Key::Back));
    press();
    EXPECT_TRUE(input.BackKeyDown(&book));
    EXPECT_FALSE(input.BackKeyDown(&sheet));
    input.ReleaseBack(&book);
    EXPECT_FALSE(input.GetKeyDown(Key::Back));
    press();
    EXPECT_TRUE(input.GetKeyDown(Key::Back));
    EXPECT_FALSE(input.BackKeyDown(&book));

    // Shown again, a taker is the topmost, whatever it was before; other keys pass by every taker.
    input.TakeBack(&book);
    input.TakeBack(&sheet);
    input.TakeBack(&book);
    input.QueueKey(Key::Left);
    press();
    EXPECT_TRUE(input.BackKeyDown(&book));
    EXPECT_FALSE(input.BackKeyDown(&sheet));
    EXPECT_TRUE(input.GetKeyDown(Key::Left));
    EXPECT_FALSE(input.BackKeyDown(nullptr));

    // A full-screen layer that holds the keys stands over every taker.
    input.HoldKeys(true);
    EXPECT_FALSE(input.BackKeyDown(&book));
    EXPECT_TRUE(input.HeldKeyDown(Key::Back));
}

class BackKeyTakerTest : public RuntimeFixture {
  protected:
    void Press() {
        runtime.GetInput().QueueKey(Key::Back);
        Frames(1);
    }
};

// A book with a sheet inside it, over a screen that reads the key after both (it is built last,
// so it updates last): each press closes the topmost that is shown, and only the fourth reaches the
// screen.
TEST_F(BackKeyTakerTest, BackClosesTheSheetThenTheBookThenReachesTheScreen) {
    ScreenObject* book = nullptr;
    ScreenObject* sheet = nullptr;
    ScreenBack* screen = nullptr;
    std::vector<std::string> closed;
    Build([&](ScreenObject& root) {
        book = &root.CreateChild("Book");
        sheet = &book->CreateChild("Sheet");
        BackKeyTaker::AddTo(*book, [&] {
            closed.push_back("book");
            book->SetActive(false);
        });
        BackKeyTaker::AddTo(*sheet, [&] {
            closed.push_back("sheet");
            sheet->SetActive(false);
        });
        screen = &root.CreateChild("Screen").AddComponent<ScreenBack>();
    });
    Frames(1);
    Press();
    EXPECT_EQ(closed, (std::vector<std::string>{"sheet"}));
    EXPECT_TRUE(book->ActiveSelf());
    Press();
    EXPECT_EQ(closed, (std::vector<std::string>{"sheet", "book"}));
    EXPECT_EQ(screen->presses, 0);
    Press();
    EXPECT_EQ(screen->presses, 1);

    // Opened again and then hidden with the book (its parent), the sheet takes nothing.
    book->SetActive(true);
    sheet->SetActive(true);
    Frames(1);
    book->SetActive(false);
    Press();
    EXPECT_EQ(screen->presses, 2);
    EXPECT_EQ(closed.size(), 2u);
}

// A taker destroyed while shown lets go of the key.
TEST_F(BackKeyTakerTest, ADestroyedTakerLetsGo) {
    ScreenObject* card = nullptr;
    ScreenBack* screen = nullptr;
    int closes = 0;
    Build([&](ScreenObject& root) {
        card = &root.CreateChild("Card");
        BackKeyTaker::AddTo(*card, [&] { ++closes; });
        screen = &root.CreateChild("Screen").AddComponent<ScreenBack>();
    });
    Press();
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(screen->presses, 0);
    runtime.Destroy(card);
    Frames(1);
    Press();
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(screen->presses, 1);
}

}  // namespace
}  // namespace crostic
