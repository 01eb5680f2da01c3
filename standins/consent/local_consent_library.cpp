/*
 * Stands in for a consent library: it works out whether consent applies, shows the dialog and
 * records the answer in the store. Its state changes on the main thread, while listeners are
 * called from a queue that a second thread empties. Showing the dialog crosses both: the listener
 * hears of it on the second thread, which then posts the opening back to the main thread. Until
 * `Initialize` has run, `ShowDialog` fails.
 */
#include "standins/consent/local_consent_library.h"

#include <array>

#include "engine/async/main_thread.h"
#include "engine/async/waits.h"
#include "engine/base/log.h"
#include "engine/di/container.h"
#include "engine/ui/alert_dialog.h"

namespace StandIns {

using namespace Engine;

namespace {

enum Status { kUnknown, kNotRequired, kRequired, kObtained };
enum Error { kNotInitialized = 2, kDialogNotRequired = 4, kDialogAlreadyShowing = 5 };
// The values are positions in the button list of `OpenDialog`, so the two must keep the same
// order.
enum DialogButton : std::size_t { kAcceptAll, kRejectAll, kSaveChoices };

constexpr int kPurposeCount = 11;
constexpr auto kPatiencePerFrame = 5ms;

/// One check box of the dialog, and the TCF purposes that it stands for.
struct Choice {
    const char* node;
    int firstPurpose;
    int lastPurpose;
};
// The ranges include both ends and together cover 1 to `kPurposeCount`. A last purpose above that
// count would make `ChosenPurposes` write past its vector.
constexpr std::array kChoices{Choice{"Storage", 1, 1}, Choice{"Personalised", 2, 6}, Choice{"Measurement", 7, 11}};

Toggle& CheckBoxOf(const Node& dialog, const Choice& choice) {
    return dialog.FindDescendant(choice.node)->Require<Toggle>();
}

// Accepting or rejecting everything is settled by the initial fill, and the check boxes are read
// only for "Save choices".
std::vector<bool> ChosenPurposes(const Node& dialog, std::size_t button) {
    std::vector<bool> purposes(kPurposeCount, button == kAcceptAll);
    for (const Choice& choice : kChoices) {
        if (button != kSaveChoices || !CheckBoxOf(dialog, choice).IsOn()) continue;
        // Purposes count from 1 and the vector from 0: "Personalised", 2 to 6, sets the indexes 1
        // to 5.
        std::fill(purposes.begin() + choice.firstPurpose - 1, purposes.begin() + choice.lastPurpose, true);
    }
    return purposes;
}

}  // namespace

void LocalConsentLibrary::SetDebugSettings(bool isChild, bool isConsentLocation, bool clearData) {
    debug_ = {isChild, isConsentLocation, clearData};
}

void LocalConsentLibrary::Initialize(bool isChild, Listener listener) {
    if (debug_.clearData) store_.ClearData();
    consentApplies_ = debug_.isConsentLocation && !isChild && !debug_.isChild;
    // Only the location counts here. A child in a consent location is not asked, yet the store
    // still says that GDPR applies.
    store_.SetGdprApplies(debug_.isConsentLocation);
    Succeed(listener);
}

int LocalConsentLibrary::GetStatus() const {
    if (!consentApplies_) return kUnknown;
    if (!*consentApplies_) return kNotRequired;
    return store_.GetTcfString() ? kObtained : kRequired;
}

bool LocalConsentLibrary::IsDialogRequired() const {
    return GetStatus() == kRequired;
}

void LocalConsentLibrary::ShowDialog(bool isOptionsDialog, Listener listener) {
    if (!consentApplies_) return Fail(listener, kNotInitialized, "The consent library is not initialized.");
    if (!*consentApplies_) return Fail(listener, kDialogNotRequired, "This player is not asked for consent.");
    if (isDialogShowing_) return Fail(listener, kDialogAlreadyShowing, "The consent dialog is already showing.");

    // Set before the detour through the other thread, so that a second call made before the dialog
    // opens already fails.
    isDialogShowing_ = true;
    RunOnOwnThread([self = Handle(this), isOptionsDialog, listener] {
        if (listener.onDialogShowing) listener.onDialogShowing();
        // Posted only after the listener has returned, so it hears of the dialog before the dialog
        // exists. The handle covers a library that is gone by then.
        MainThread::Post([self, isOptionsDialog, listener] {
            if (self) self->OpenDialog(isOptionsDialog, listener);
        });
    });
}

void LocalConsentLibrary::OpenDialog(bool isOptionsDialog, const Listener& listener) {
    const AlertDialog::Content content{
        .title = isOptionsDialog ? "Privacy options" : "Your privacy",
        .body =
            "Adverts keep this game free. Choose what we and our two advert partners may do. You can change this "
            "in the settings.",
        .buttons = {"Accept all", "Reject all", "Save choices"},
        .layout = Template("templates/privacy/consent_dialog")};
    // The callback needs the dialog's node, which exists only once `Show` has returned. The shared
    // handle is captured empty and filled afterwards.
    const auto dialog = std::make_shared<Handle<Node>>();
    const auto onButton = [this, dialog, listener](std::size_t button) {
        store_.Record(ChosenPurposes(**dialog, button));
        isDialogShowing_ = false;
        Succeed(listener);
    };
    *dialog = &AlertDialog::Show(this, content, onButton).GetNode();
    // The first purpose speaks for its whole range, which `ChosenPurposes` sets uniformly.
    for (const Choice& choice : kChoices) CheckBoxOf(**dialog, choice).SetOn(store_.HasConsentFor(choice.firstPurpose));
}

void LocalConsentLibrary::Succeed(const Listener& listener) {
    if (isLogging_) Log::Info("The consent status is {}.", GetStatus());
    // The status is read here, on the main thread, and bound as a value, so the other thread does
    // not touch the state.
    if (listener.onSuccess) RunOnOwnThread(std::bind_front(listener.onSuccess, GetStatus()));
}

void LocalConsentLibrary::Fail(const Listener& listener, int error, std::string message) {
    if (isLogging_) Log::Info("{}", message);
    if (listener.onError) RunOnOwnThread(std::bind_front(listener.onError, GetStatus(), error, std::move(message)));
}

void LocalConsentLibrary::RunOnOwnThread(std::function<void()> call) {
    if (!thread_.joinable()) thread_ = std::jthread([this](const std::stop_token& stop) { RunCalls(stop); });
    {
        const std::lock_guard lock(mutex_);
        calls_.push_back(std::move(call));
    }
    callsChanged_.notify_all();
    KeepPaceWithThread();
}

/// Frames on a stepped clock would outrun the thread by seconds of game time, so each waits a moment for it. It cannot
/// wait until the thread is done, since a listener may in turn be waiting for the next frame.
Task<> LocalConsentLibrary::KeepPaceWithThread() {
    for (bool isIdle = false; !isIdle;) {
        co_await EndOfFrame();
        std::unique_lock lock(mutex_);
        // The queue counts as empty only when the last call has returned, because `RunCalls`
        // removes an entry after running it. The wait gives up the mutex, without which the thread
        // could not finish.
        isIdle = callsChanged_.wait_for(lock, kPatiencePerFrame, [this] { return calls_.empty(); });
    }
}

void LocalConsentLibrary::RunCalls(const std::stop_token& stop) {
    std::unique_lock lock(mutex_);
    // After a stop request this still returns true while calls are queued, so they are run before
    // the thread ends.
    while (callsChanged_.wait(lock, stop, [this] { return !calls_.empty(); })) {
        const std::function<void()> call = std::move(calls_.front());
        // Unlocked during the call, so that the main thread can queue more meanwhile. New calls go
        // to the back, which leaves the running one's entry at the front for `pop_front`.
        lock.unlock();
        Guarded(call);
        lock.lock();
        calls_.pop_front();
        callsChanged_.notify_all();
    }
}

void InstallConsent(Container& container) {
    container.Bind<ConsentStore>().As<IConsentInspector>();
    container.Bind<LocalConsentLibrary>().As<IConsentLibrary>();
}

}  // namespace StandIns
