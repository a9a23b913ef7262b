#pragma once

#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Ref.h"
#include "progression/QuoteBookEntry.h"
#include "progression/QuoteSearch.h"

namespace crostic {

class Button;
class FilterSheet;
class ScreenObject;
class TextLabel;

// The quote book «دفتر بیت‌ها», a full-screen panel of the menu and of the level map: the solved
// quotes newest first, a search typed on the game's Persian keyboard (or the physical keys), a
// filter by poet and one by kind (each chip opens a FilterSheet of the book's poets or kinds,
// most frequent first), and a friendly note when nothing is solved or nothing matches. A row opens the
// quote's card, typeset by hemistich as on the win panel, which shares the card as a picture (drawn off
// screen at PICTURE_WIDTH x PICTURE_HEIGHT with the game's name) or copies its text. The win
// panel shares its quote through the same panel (ShareLatest).
class QuoteBookPanel : public ComponentOf<QuoteBookPanel, Behaviour> {
  public:
    static constexpr int PICTURE_WIDTH = 1080;
    static constexpr int PICTURE_HEIGHT = 1350;
    // The names of the search keyboard's keys besides the letters (each letter's key is named by it).
    static constexpr const char* SPACE_KEY = "SpaceKey";
    static constexpr const char* ERASE_KEY = "EraseKey";

    // Builds the panel, its card and the picture's layout into the scene's root; the returned
    // button-less panel is hidden until Open.
    static QuoteBookPanel& Build(ScreenObject& root);
    // A round book button at (x, y) of parent that opens the panel.
    static Button& OpenButton(ScreenObject& parent, float x, float y, QuoteBookPanel& panel);
    // The win panel's share button (on the card's corner) and, under the card's buttons, where the
    // picture went.
    static void AddWinShare(ScreenObject& winCard, QuoteBookPanel& panel);

    // Reads the book again and shows it from the top, the search and filters cleared.
    void Open();
    void Close();
    void Type(char16_t letter);
    void Erase();
    void ClearSearch();
    void ShowKeyboard(bool shown);
    // Open the sheet of the poets or the kinds; the value chosen there filters the list.
    void OpenPoetFilter();
    void OpenKindFilter();
    // Opens the card of the shown row at index.
    void OpenRow(int index);
    void CloseCard();
    // The card's actions; the note on the card says how it went.
    void ShareCard();
    void CopyCard();
    // Shares the newest solve (the one a win panel shows); path says where the picture went.
    void ShareLatest(TextLabel* path);

    const std::vector<QuoteBookEntry>& Shown() const { return shown_; }

    void Update() override;
    bool ReportsItsWrites() const override { return true; }

    // Set by Build.
    Ref<ScreenObject> panel;
    Ref<ScreenObject> listContent;
    Ref<ScreenObject> listArea;
    Ref<ScreenObject> rowTemplate;
    Ref<ScreenObject> emptyState;
    Ref<TextLabel> emptyTitle;
    Ref<TextLabel> emptyText;
    Ref<TextLabel> countText;
    Ref<TextLabel> searchText;
    Ref<ScreenObject> clearButton;
    Ref<ScreenObject> keyboard;
    std::vector<Ref<Button>> keys;
    Ref<TextLabel> poetChip;
    Ref<TextLabel> kindChip;
    Ref<FilterSheet> filterSheet;
    Ref<ScreenObject> card;
    Ref<TextLabel> cardText;
    Ref<TextLabel> cardPoet;
    Ref<TextLabel> cardMeta;
    Ref<TextLabel> cardDate;
    Ref<TextLabel> cardNote;
    Ref<TextLabel> cardPath;
    Ref<ScreenObject> picture;
    Ref<TextLabel> pictureText;
    Ref<TextLabel> picturePoet;
    Ref<TextLabel> pictureMeta;

  private:
    void Refresh();
    void FillRow(ScreenObject& row, const QuoteBookEntry& entry);
    void StartShare(const QuoteBookEntry& entry, TextLabel* note, TextLabel* path);
    void FinishShare();
    void PressKey(const std::string& name);

    std::vector<QuoteBookEntry> book_;
    std::vector<QuoteBookEntry> shown_;
    std::vector<Ref<ScreenObject>> rows_;
    QuoteSearch search_;
    std::vector<std::u16string> poets_;
    std::vector<std::u16string> kinds_;
    int poetAt_ = -1;
    int kindAt_ = -1;
    int cardIndex_ = -1;
    // A picture waits a frame after its layout is filled in, so the hemistichs are laid out.
    int shareFrames_ = -1;
    QuoteBookEntry sharing_;
    Ref<TextLabel> shareNote_;
    Ref<TextLabel> sharePath_;
};

}  // namespace crostic
