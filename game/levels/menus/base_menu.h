#pragma once

#include "game/core/panels/base_panel.h"

namespace Sanavel {

class SoundService;

class IMenu {
public:
    virtual ~IMenu() = default;
};

/// A full-screen panel. `MenuService` knows those that the game scene binds.
class BaseMenu : public BasePanel, public IMenu {
public:
    static void Describe(Fields<BaseMenu>& f);

    void PlaySound(const std::string& name);

private:
    SoundService* soundService_ = nullptr;
};

}  // namespace Sanavel
