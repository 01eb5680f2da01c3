/*
 * Declares the older level asset and the mini game assets it lists, mostly as read access to
 * authored fields. A level also holds handles to its collaborators, which are set through
 * Construct, so code that needs them must run after that call.
 */
#pragma once

#include "engine/assets/fields.h"
#include "game/prelude.h"

// The older level model. Its assets can still be read, but the game plays `MiniGameData`.
namespace Sanavel {

// A declaration is enough for the handle below; the source file includes the full header.
class LevelService;

class MiniGameBase : public DataAsset {
public:
    static void Describe(Fields<MiniGameBase>& f);

    const std::string& MiniGameID() const { return miniGameID_; }
    // Taken by value and moved, so a caller that passes a temporary pays for no copy.
    void SetID(std::string newID) { miniGameID_ = std::move(newID); }
    bool IsActiveOnInit() const { return isActiveOnInit_; }
    bool IsActiveOnComplete() const { return isActiveOnComplete_; }
    const std::string& HeaderText() const { return headerText_; }

private:
    std::string miniGameID_;
    bool isActiveOnInit_ = false;
    bool isActiveOnComplete_ = false;
    std::string headerText_;
};

class LevelBase : public DataAsset {
public:
    static void Describe(Fields<LevelBase>& f);

    void Construct(Handle<LevelService> levelService, Handle<SignalBus> signalBus, Handle<Container> container,
                   Handle<Node> levelContainer);

    const std::string& ID() const { return id_; }
    // Returns the same string as ID(), and is not virtual, so a derived class cannot vary it
    // through a LevelBase pointer.
    const std::string& DynamicID() const { return id_; }
    void SetID(std::string newID) { id_ = std::move(newID); }
    bool CanRepeat() const { return canRepeat_; }
    const std::string& HeaderText() const { return headerText_; }
    const std::vector<MiniGameBase*>& MiniGames() const { return miniGames_; }
    float ProgressPercentage() const { return progressPercentage_; }
    Node* LevelContainer() const { return levelContainer_.Get(); }

protected:
    // Open to derived levels, while the container node below is private and reached through
    // LevelContainer().
    Handle<LevelService> levelService_;
    Handle<SignalBus> signalBus_;
    Handle<Container> container_;
    float progressPercentage_ = 0;

private:
    std::string id_;
    bool canRepeat_ = false;
    std::string headerText_;
    std::vector<MiniGameBase*> miniGames_;
    Handle<Node> levelContainer_;
};

}  // namespace Sanavel
