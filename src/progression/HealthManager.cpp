#include "progression/HealthManager.h"

#include <algorithm>

#include "platform/Runtime.h"

namespace crostic {

void HealthManager::Start() {
    currentHealth = initialHealth;
}

void HealthManager::LoseHealth() {
    if (currentHealth <= 0) {
        return;
    }
    currentHealth -= 1;
    UpdateHealthUI();
    OnHealthLost.Invoke();
    if (currentHealth <= 0) {
        TriggerGameOver();
    }
}

void HealthManager::UpdateHealthUI() {
    if (currentHealth < 0 || currentHealth > 2 || currentHealth >= static_cast<int>(hpImgs.size())) {
        return;
    }
    ScreenObject* heart = hpImgs[static_cast<size_t>(currentHealth)].Get();
    if (heart == nullptr) {
        return;
    }
    Ref<ScreenObject> ref(heart);
    TweenManager& tweens = Runtime::Instance().Tweens();
    tweens.Scale(*heart, 1.3f, 0.5f).SetEase(Ease::OutBack).OnComplete([ref] {
        if (ScreenObject* h = ref.Get()) {
            Runtime::Instance().Tweens().Scale(*h, 0.0f, 0.5f).OnComplete([ref] {
                if (ScreenObject* hidden = ref.Get()) {
                    hidden->SetActive(false);
                }
            });
        }
    });
}

void HealthManager::TriggerGameOver() {
    if (ScreenObject* panel = gameOverPanel.Get()) {
        panel->SetActive(true);
        return;
    }
    Runtime::Instance().LoadScene(Runtime::Instance().ActiveSceneIndex());
}

void HealthManager::ResetHealth() {
    currentHealth = initialHealth;
    ScreenObject* panel = gameOverPanel.Get();
    if (panel == nullptr) {
        return;
    }
    panel->SetActive(false);
    for (Ref<ScreenObject>& ref : hpImgs) {
        if (ScreenObject* heart = ref.Get()) {
            Runtime::Instance().Tweens().Kill(heart);
            heart->SetActive(true);
            Runtime::Instance().Tweens().Scale(*heart, 1.0f, 0.5f);
        }
    }
}

void HealthManager::RestoreHealth(int hearts) {
    ResetHealth();
    currentHealth = std::clamp(hearts, 1, std::max(1, initialHealth));
    for (size_t i = static_cast<size_t>(currentHealth); i < hpImgs.size(); ++i) {
        if (ScreenObject* heart = hpImgs[i].Get()) {
            Runtime::Instance().Tweens().Kill(heart);
            heart->SetActive(false);
        }
    }
}

void HealthManager::StopTween() {
    Runtime::Instance().Tweens().Kill(&Object());
}

}  // namespace crostic
