/*
 * Asks the player what to do after a failed load, and offers a loop that repeats a load until it
 * succeeds or the player quits.
 */
#include "framework/core/loading/load_failure.h"

#include <cstdlib>

#include "engine/assets/assets.h"
#include "engine/base/errors.h"
#include "engine/host/device.h"
#include "engine/ui/alert_dialog.h"

namespace YelnGames::Framework {

using namespace Engine;

Task<bool> AskToRetryLoading(const Object* owner) {
    // The callback holds a copy that completes the same task, so the answer arrives even though
    // the dialog outlasts the call to `Show`.
    const CompletionSource<bool> answer;
    AlertDialog::Show(owner, {"Oh no!", "The game could not be loaded.", {"Retry", "Quit"}, "sprites/ui/face_dizzy"},
                      [answer](std::size_t button) { answer.SetResult(button == 0); });
    const bool retry = co_await answer.GetTask();
    if (retry) {
        Assets::ReleaseUnused();
    } else {
        Device::Quit(EXIT_FAILURE);
    }
    co_return retry;
}

Task<bool> LoadOrAskToRetry(const Object* owner, std::function<void()> load) {
    while (true) {
        try {
            load();
            co_return true;
        } catch (const std::exception&) {
            LogException(std::current_exception());
        }
        // Asked after the handler, since C++ forbids `co_await` inside a catch block.
        if (!co_await AskToRetryLoading(owner)) co_return false;
    }
}

}  // namespace YelnGames::Framework
