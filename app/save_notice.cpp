/*
 * Asks the preferences on each update whether saving has failed, and shows a dialog for the first
 * failure that it sees.
 */
#include "app/save_notice.h"

#include <fmt/core.h>

#include "engine/scene/scene.h"
#include "engine/storage/preferences.h"
#include "engine/ui/alert_dialog.h"

namespace App {

using namespace Engine;

void SaveNotice::Install() {
    Node& node = Node::Create("Save Notice");
    Scenes::KeepAcrossLoads(node);
    node.AddComponent<SaveNotice>();
}

void SaveNotice::OnUpdate() {
    if (isShown_) return;
    const std::optional<std::string> failure = Preferences::SaveFailure();
    if (!failure) return;
    // This is never reset, so a later failure, even for another reason, opens no second dialog in
    // the same run.
    isShown_ = true;
    const std::string body = fmt::format(
        "The game cannot write your progress to the disk ({}).\n\nFree some space on the disk, or make the game's "
        "folder writable: the game then saves by itself. Until then, what you do now is lost when the game ends.",
        *failure);
    AlertDialog::Show(this, {kTitle, body, {"OK"}, "sprites/ui/face_sad"}, {});
}

}  // namespace App
