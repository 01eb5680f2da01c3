#pragma once

#include <string>

#include "engine/assets/assets.h"
#include "engine/base/math.h"
#include "game/prelude.h"

namespace Sanavel {

/// A data asset with a stable identity, by which level sets and preference keys refer to it.
class DataBase : public DataAsset {
public:
    static void Describe(Fields<DataBase>& f);

    const std::string& Guid() const { return guid_; }
    void GenerateGuid();
    /// Does nothing unless "canClearGuid" permits it, which it then does no longer.
    void RegenerateGuid();
    virtual std::string GetAssetName() const { return {}; }

    // For an editor: how to draw the two controls of the GUID. Opening or closing the asset withdraws the permission.
    static Color GuidToggleColor();
    Color GuidButtonColor() const;
    void OnEditorOpen() { canClearGuid_ = false; }
    void OnEditorClose() { canClearGuid_ = false; }

private:
    std::string guid_;
    bool canClearGuid_ = false;
};

}  // namespace Sanavel
