#include "tutorial/CrosticTutorialManager.h"

#include <array>

#include "analytics/CrosticEventAnalytics.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/PlatformServices.h"
#include "platform/PreferenceStore.h"
#include "platform/Runtime.h"
#include "platform/TextField.h"
#include "platform/TextLabel.h"
#include "platform/Utf.h"
#include "play/Cell.h"
#include "tutorial/TutorialLetterRules.h"

namespace crostic {

namespace {

using Rules = TutorialLetterRules;

// The finger's walk: the place in the key list of the key each step points at.
constexpr std::array<int, 7> FINGER_KEYS{13, 30, 25, 19, 17, 28, 16};

}  // namespace

void CrosticTutorialManager::Awake() {
    ScreenObject& holder = Object().CreateChild("Pool");
    holder.SetActive(false);
    poolHolder_ = Ref<ScreenObject>(&holder);
    ScreenObject* banner = feedBackBG.Get();
    ScreenObject* text = banner != nullptr ? banner->FindChild("Text") : nullptr;
    if (TextLabel* label = text != nullptr ? text->GetComponent<TextLabel>() : nullptr) {
        feedbackText = Ref<TextLabel>(label);
    } else {
        Log::Error("Awake: the feedback banner has no \"Text\" label");
    }
    StartRoutine(ValidateKeyboardButtons());
}

Routine CrosticTutorialManager::ValidateKeyboardButtons() {
    co_await WaitSeconds(1.0);
    for (const Ref<Button>& key : keyboardButtons) {
        const Button* button = key.Get();
        if (button == nullptr) {
            Log::Error("ValidateKeyboardButtons: Invalid button ");
            continue;
        }
        const std::string& name = button->Object().Name();
        const std::u16string letters = ToUtf16(name);
        if (letters.size() != 1) {
            Log::Write(LogLevel::Error, "ValidateKeyboardButtons: Invalid button " + name);
        } else if (!Rules::IsPersianChar(letters[0])) {
            Log::Error("ValidateKeyboardButtons: Button {0} has non-Persian character '{1}'.", name, name);
        }
    }
}

bool CrosticTutorialManager::IsSetupValid() {
    const std::pair<bool, const char*> checks[] = {
        {static_cast<bool>(CellPrefab), "CellPrefab"},
        {static_cast<bool>(mainWordParent), "mainWordParent"},
        {static_cast<bool>(inputParent), "inputParent"},
        {static_cast<bool>(answerInputPrefab), "answerInputPrefab"},
        {static_cast<bool>(cellLetters), "cellLetters"},
        {static_cast<bool>(completionTextPrefab), "completionTextPrefab"},
        {static_cast<bool>(winPanel), "winPanel"},
        {static_cast<bool>(fullSentenceText), "fullSentenceText"},
        {static_cast<bool>(poetOrSourceText), "poetOrSourceText"},
        {static_cast<bool>(poemMeaningText), "poemMeaningText"},
        {static_cast<bool>(fullSentenceBG), "fullSentenceBG"},
    };
    for (const auto& [present, name] : checks) {
        if (!present) {
            Log::Error("{0} is not assigned", name);
            return false;
        }
    }
    return true;
}

void CrosticTutorialManager::Start() {
    if (!IsSetupValid()) {
        return;
    }
    InitializeStaticPuzzle();
    TweenManager& tweens = Runtime::Instance().Tweens();
    if (Image* mask = msk1.Get()) {
        tweens.Fade(*mask, 0.0f, 0.5f).SetDelay(1.0f);
    }
    if (Image* mark = logo.Get()) {
        tweens.Scale(mark->Object(), 0.0f, 1.0f).SetDelay(1.0f);
        tweens.Fade(*mark, 0.0f, 1.0f).SetDelay(1.0f);
    }
}

void CrosticTutorialManager::ShowPage(int page) {
    ScreenObject* panel = TutPanel.Get();
    for (int i = 0; panel != nullptr && i < 4 && i < panel->ChildCount(); ++i) {
        panel->Child(i)->SetActive(i == page);
    }
}

void CrosticTutorialManager::GrowText(int index) {
    if (static_cast<size_t>(index) < TutTexts.size()) {
        if (ScreenObject* text = TutTexts[static_cast<size_t>(index)].Get()) {
            text->SetActive(true);
            Runtime::Instance().Tweens().Scale(*text, 1.0f, 0.3f).SetEase(Ease::Linear);
        }
    }
}

void CrosticTutorialManager::ShrinkText(int index, std::function<void()> then) {
    ScreenObject* text =
        static_cast<size_t>(index) < TutTexts.size() ? TutTexts[static_cast<size_t>(index)].Get() : nullptr;
    if (text == nullptr) {
        then();
        return;
    }
    Ref<ScreenObject> ref(text);
    Runtime::Instance().Tweens().Scale(*text, 0.0f, 0.3f).SetEase(Ease::Linear).OnComplete([ref, then] {
        if (ScreenObject* still = ref.Get()) {
            still->SetActive(false);
        }
        then();
    });
}

void CrosticTutorialManager::SetIndicator(const std::u16string& text) {
    if (TextLabel* label = indicatorText.Get()) {
        label->SetText(text);
    }
}

void CrosticTutorialManager::EndStage() {
    stageBusy = false;
    if (queuedPresses > 0) {
        --queuedPresses;
        NextTutorial();
    }
}

void CrosticTutorialManager::NextTutorial() {
    // A press during a page change would let the old stage's late steps undo the new one's.
    if (stageBusy) {
        ++queuedPresses;
        return;
    }
    currTutorialStage += 1;
    ClearAllHighlights();
    TweenManager& tweens = Runtime::Instance().Tweens();
    // Later steps run from animation callbacks; the scene may be gone by then.
    Ref<CrosticTutorialManager> self(this);
    ScreenObject* panel = TutPanel.Get();
    auto page = [panel](int i) -> ScreenObject* {
        return panel != nullptr && i < panel->ChildCount() ? panel->Child(i) : nullptr;
    };
    switch (currTutorialStage) {
        case 1: {
            Image* pageImage = page(0) != nullptr ? page(0)->GetComponent<Image>() : nullptr;
            auto afterPage = [self] {
                if (CrosticTutorialManager* me = self.Get()) {
                    me->ShowPage(1);
                    me->GrowText(0);
                    if (Image* own = me->TutPanel ? me->TutPanel->GetComponent<Image>() : nullptr) {
                        Runtime::Instance().Tweens().Fade(*own, 0.0f, 1.0f);
                    }
                    me->SetIndicator(u"2 از 4");
                    me->EndStage();
                }
            };
            stageBusy = true;
            if (pageImage != nullptr) {
                tweens.Fade(*pageImage, 0.0f, 0.5f).OnComplete(afterPage);
            } else {
                afterPage();
            }
            if (Image* mask = msk1.Get()) {
                tweens.Fade(*mask, 1.0f, 0.3f).OnComplete([self] {
                    CrosticTutorialManager* me = self.Get();
                    if (Image* m = me != nullptr ? me->msk1.Get() : nullptr) {
                        Runtime::Instance().Tweens().Fade(*m, 0.0f, 0.3f).SetDelay(0.5f);
                    }
                });
            }
            break;
        }
        case 2:
            stageBusy = true;
            ShrinkText(0, [self] {
                if (CrosticTutorialManager* me = self.Get()) {
                    me->GrowText(1);
                    me->HighlightLetterEverywhere(u'\u0633');
                    me->EndStage();
                }
            });
            break;
        case 3:
            if (Image* cover = triviaCoverMask.Get()) {
                tweens.Fade(*cover, 0.0f, 1.0f);
                cover->raycastTarget = false;
                std::vector<TextLabel*> captions;
                cover->Object().GetComponentsInChildren<TextLabel>(captions, true);
                for (TextLabel* caption : captions) {
                    tweens.Fade(*caption, 0.0f, 1.0f);
                }
                std::vector<Image*> marks;
                cover->Object().GetComponentsInChildren<Image>(marks, true);
                for (Image* mark : marks) {
                    if (mark != cover) {
                        tweens.Fade(*mark, 0.0f, 1.0f);
                    }
                }
            }
            ShowPage(2);
            GrowText(2);
            SetIndicator(u"3 از 4");
            HighlightAllEmptyCells();
            FocusOnFirst_M_InTrivia();
            break;
        case 4:
            stageBusy = true;
            ShrinkText(2, [self] {
                if (CrosticTutorialManager* me = self.Get()) {
                    me->ShowPage(3);
                    me->GrowText(3);
                    me->SetIndicator(u"4 از 4");
                    me->ApplyTutorialHints();
                    me->EndStage();
                }
            });
            break;
        case 5:
            FocusOnFirst_M_InTrivia();
            stageBusy = true;
            ShrinkText(3, [self] {
                if (CrosticTutorialManager* me = self.Get()) {
                    me->ClearAllHighlights();
                    me->GrowText(4);
                    me->EndStage();
                }
            });
            break;
        case 6:
            if (ScreenObject* last = page(3)) {
                Ref<ScreenObject> ref(last);
                tweens.MoveLocalY(*last, -1200.0f, 0.4f).SetEase(Ease::Linear).OnComplete([ref, self] {
                    if (ScreenObject* still = ref.Get()) {
                        still->SetActive(false);
                    }
                    // Nothing is left to show: the next control goes too.
                    CrosticTutorialManager* me = self.Get();
                    if (ScreenObject* next = me != nullptr ? me->nextButton.Get() : nullptr) {
                        next->SetActive(false);
                    }
                });
            }
            if (TextLabel* indicator = indicatorText.Get()) {
                if (ScreenObject* frame = indicator->Object().Parent()) {
                    tweens.Scale(*frame, 0.0f, 0.3f).SetEase(Ease::OutBack);
                }
            }
            fingerWalkActive = true;
            StartRoutine(MoveFingerEnum(1));
            FocusOnFirst_M_InTrivia();
            break;
        default:
            break;
    }
    if (!stageBusy && queuedPresses > 0) {
        --queuedPresses;
        NextTutorial();
    }
}

void CrosticTutorialManager::MoveFingerFunction(int step) {
    // Before the walk and after it the keys only type; otherwise they would call the finger back.
    if (fingerWalkActive) {
        StartRoutine(MoveFingerEnum(step));
    }
}

Routine CrosticTutorialManager::MoveFingerEnum(int step) {
    ScreenObject* finger = fingerTipObj.Get();
    if (finger == nullptr) {
        co_return;
    }
    if (!finger->ActiveSelf()) {
        finger->SetActive(true);
        if (Image* hand = finger->GetComponentInChildren<Image>(true)) {
            Runtime::Instance().Tweens().Fade(*hand, 1.0f, 0.3f);
        }
    }
    co_await WaitSeconds(0.8);
    if (ScreenObject* still = fingerTipObj.Get(); still != nullptr && still->ActiveSelf()) {
        MoveFinger(step);
    }
}

void CrosticTutorialManager::MoveFinger(int step) {
    ScreenObject* finger = fingerTipObj.Get();
    if (finger == nullptr || step != currentLetterIndex || step < 1 ||
        step > static_cast<int>(FINGER_KEYS.size())) {
        return;
    }
    const size_t place = static_cast<size_t>(FINGER_KEYS[static_cast<size_t>(step - 1)]);
    Button* key = place < keyboardButtons.size() ? keyboardButtons[place].Get() : nullptr;
    if (key == nullptr) {
        Log::Error("MoveFinger: no key at place {0}", place);
        return;
    }
    const std::string letter = key->Object().Name();
    // Following the finger is always accepted: the focus goes to a cell the key fills.
    FocusOnKeyLetter(ToUtf16(letter).front());
    Ref<CrosticTutorialManager> self(this);
    TweenHandle move = Runtime::Instance()
                           .Tweens()
                           .MoveWorld(*finger, key->Object().WorldPosition(), 0.7f)
                           .SetEase(Ease::OutQuad);
    if (step < static_cast<int>(FINGER_KEYS.size())) {
        Log::Write(LogLevel::Info, "انگشت رفت روی «" + letter + "»");
        currentLetterIndex = step + 1;
        // A key greyed by the pre-reveal cannot be pressed, so the finger shows it and moves on.
        Ref<Button> keyRef(key);
        move.OnComplete([self, keyRef, next = step + 1] {
            CrosticTutorialManager* me = self.Get();
            const Button* shown = keyRef.Get();
            if (me != nullptr && shown != nullptr && !shown->Interactable()) {
                me->StartRoutine(me->MoveFingerEnum(next));
            }
        });
        return;
    }
    move.OnComplete([self, letter] {
        CrosticTutorialManager* me = self.Get();
        ScreenObject* hand = me != nullptr ? me->fingerTipObj.Get() : nullptr;
        if (hand == nullptr) {
            return;
        }
        Log::Write(LogLevel::Info, "انگشت رفت روی «" + letter + "» و حالا مخفی میشه");
        Image* image = hand->GetComponentInChildren<Image>(true);
        if (image == nullptr) {
            return;
        }
        Runtime::Instance().Tweens().Fade(*image, 0.0f, 0.8f).SetDelay(2.0f).OnComplete([self] {
            CrosticTutorialManager* owner = self.Get();
            if (owner == nullptr) {
                return;
            }
            if (ScreenObject* f = owner->fingerTipObj.Get()) {
                f->SetActive(false);
            }
            owner->tutorialCompleted = true;
            owner->fingerWalkActive = false;
            owner->currentLetterIndex = 1;
        });
    });
}

void CrosticTutorialManager::LoadGameScene() {
    Runtime::Instance().LoadScene("Game");
    PreferenceStore& prefs = *Runtime::Instance().Services().preferences;
    prefs.SetString("TutorialDone", "Yes");
    prefs.Flush();
    if (CrosticEventAnalytics* analytics = CrosticEventAnalytics::Instance.Get()) {
        analytics->UIButtonClicked("TutorialSkipped_UI", "TutorialScene");
    }
}

void CrosticTutorialManager::HighlightLetterEverywhere(char16_t letter) {
    const char16_t folded = Rules::NormalizePersianChar(letter);
    for (TextField* cell : AllCells()) {
        if (const char16_t original = LetterOf(cell);
            original != 0 && Rules::NormalizePersianChar(original) == folded) {
            SetHighlight(cell, true);
            Pulse(cell, 1.15f, 0.2f, false);
        }
    }
}

void CrosticTutorialManager::HighlightAllEmptyCells() {
    for (TextField* cell : AllCells()) {
        if (IsTypeable(cell) && cell->Text().empty()) {
            SetHighlight(cell, true);
        }
    }
}

void CrosticTutorialManager::ClearAllHighlights() {
    ClearHighlights();
}

void CrosticTutorialManager::FocusOnFirst_M_InTrivia() {
    for (size_t i = 0; i < cellDataList.size(); ++i) {
        const CellData& data = cellDataList[i];
        if (data.clueIndex == 0 && IsTypeable(data.inputField) && data.inputField->Text().empty() &&
            data.correctLetter == u'\u0645') {
            activeField = data.inputField;
            activeGroup = 0;
            activeIndex = static_cast<int>(i);
            StartRoutine(ForceFocus(Ref<TextField>(data.inputField)));
            Log::Info("فوکوس روی اولین «م» از «موز» قرار گرفت");
            return;
        }
    }
}

}  // namespace crostic
