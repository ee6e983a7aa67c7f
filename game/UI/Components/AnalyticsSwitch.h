#pragma once
// AnalyticsSwitch: the settings panel's analytics row. Each time the panel opens it shows whether
// analytics is on (before it listens, so showing changes nothing); a tap turns analytics on or off
// through PosthogManager, which stores the choice in the settings; when it cannot be stored (a damaged
// settings file) a toast tells the player that it holds for this run only, and when off cannot delete
// what was recorded, a toast says that instead. It keeps to its own row,
// so the panel itself knows nothing of it.
#include "engine/core/Component.h"
#include "engine/core/Subscription.h"

namespace game {

class SettingItemBool;

class AnalyticsSwitch : public engine::Component {
public:
    static constexpr const char* NotStoredOff = "数据分析已关闭，但设置未能保存，仅本次有效";
    static constexpr const char* NotStoredOn = "数据分析已开启，但设置未能保存，仅本次有效";
    static constexpr const char* OutboxNotDeleted = "数据分析已关闭，但已记录的数据未能删除";
    static constexpr float ToastSeconds = 3;

    void Bind(SettingItemBool* toggle);   // when created: the row's switch

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    SettingItemBool* toggle_ = nullptr;
    engine::Subscription subscription_;
};

}  // namespace game
