#pragma once
// PanelManager: the scene's stack of modal panels. It makes one panel per panel class from the
// scene's templates (as its own children) and reuses it for every opening, keeps the full-screen
// click-catching mask directly beneath the top panel (unless that panel wants none), and closes the
// top panel when the mask is clicked if the panel allows it, with the cancel sound; Escape on a
// desktop keyboard does the same. The panels not yet made are made one a frame once the scene has
// settled, while none is open, so that opening one for the first time costs no more than opening it
// again.
#include <functional>
#include <map>
#include <memory>
#include <typeindex>
#include <vector>

#include "game/Base/BasePanel.h"
#include "game/Base/MonoSingleton.h"
#include "game/DataTypes/PanelResult.h"
#include "engine/core/Template.h"
#include "engine/core/TypeName.h"

namespace engine {
class Button;
}

namespace game {

template <class TResult> class IPanelResultProvider;

// A panel template with the exact class of the panel it makes.
struct PanelTemplate {
    std::type_index type;
    engine::Template<BasePanel> make;

    template <class T>
    static PanelTemplate Of(engine::Template<T> make) {
        return {typeid(T), [make = std::move(make)](engine::GameObject* parent) -> BasePanel* { return make(parent); }};
    }
};

class PanelManager : public MonoSingleton<PanelManager> {
public:
    // The scene's mask (hidden until a panel wants it) and templates, set up before the first frame.
    void SetMask(engine::Button* mask);
    void SetPanelTemplates(std::vector<PanelTemplate> templates) { panelPrefabs_ = std::move(templates); }
    // What a dismissing background click plays (the cancel sound); class-wide, set by the audio.
    static void SetCancelSound(std::function<void()> play) { cancelSound_ = std::move(play); }

    // Opens the panel of class T on top; `setup` runs first, before the panel below is paused.
    template <class T>
    void Push(const std::function<void(T&)>& setup = {}) {
        T* panel = GetPanel<T>();
        if (!panel) return;
        if (setup) setup(*panel);
        PushInternal(panel);
    }

    // Opens the panel with a fresh result bound to it. Without a template for TPanel the result is
    // handed back already cancelled, so a waiting opener goes on.
    template <class TPanel, class TResult>
    std::shared_ptr<PanelResult<TResult>> PushWithResult(const std::function<void(TPanel&)>& setup = {}) {
        static_assert(std::is_base_of_v<IPanelResultProvider<TResult>, TPanel>, "the panel must return a TResult");
        auto result = std::make_shared<PanelResult<TResult>>();
        TPanel* panel = GetPanel<TPanel>();
        if (!panel) {
            result->SetCanceled();
            return result;
        }
        panel->BindResult(result);
        if (setup) setup(*panel);
        PushInternal(panel);
        return result;
    }

    void Pop();      // closes the top panel; nothing on an empty stack
    void PopAll();   // closes every panel, the top first
    BasePanel* GetTopPanel() const { return panelStack_.empty() ? nullptr : panelStack_.back(); }
    bool IsAnyPanelOpen() const { return !panelStack_.empty(); }
    bool DismissesOnBackgroundClick() const { return dismissOnBackgroundClick_; }
    engine::Button* Mask() const { return raycastPanelMask_; }

protected:
    void Start() override;    // registers the templates, listens to the mask
    void Update() override;   // makes the next panel not yet made, while none is open

private:
    // The live panel of class T, made from its template on first use; nullptr (logged) without one,
    // or while it is already open (one object cannot stand in the stack twice).
    template <class T>
    T* GetPanel() {
        const std::type_index type = typeid(T);
        if (auto live = panelObjectDict_.find(type); live != panelObjectDict_.end()) {
            if (IsOpen(live->second)) return RefuseOpenPanel(engine::TypeName<T>()), nullptr;
            return static_cast<T*>(live->second);
        }
        auto found = panelPrefabDict_.find(type);
        if (found == panelPrefabDict_.end()) return RefuseMissingTemplate(engine::TypeName<T>()), nullptr;
        auto* panel = dynamic_cast<T*>(engine::Instantiate(found->second, gameObject()));
        if (panel) panelObjectDict_[type] = panel;
        return panel;
    }

    void PushInternal(BasePanel* panel);
    void ShowMask(PanelMaskType maskType);
    void HideMask();
    void HandleBackgroundClick();
    bool IsOpen(const BasePanel* panel) const;
    static void RefuseMissingTemplate(const std::string& panelClass);
    static void RefuseOpenPanel(const std::string& panelClass);

    engine::Button* raycastPanelMask_ = nullptr;
    std::vector<PanelTemplate> panelPrefabs_;
    std::map<std::type_index, engine::Template<BasePanel>> panelPrefabDict_;
    std::map<std::type_index, BasePanel*> panelObjectDict_;   // children of this object
    std::vector<BasePanel*> panelStack_;                      // the top is the last
    bool dismissOnBackgroundClick_ = true;
    int settleFrames_ = 3;   // the scene's first frames are busy enough without a panel made
    static inline std::function<void()> cancelSound_;
};

}  // namespace game
