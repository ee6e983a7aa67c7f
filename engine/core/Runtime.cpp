/*
 * Drives the frame and ends the life of objects. RunFrame measures the time step, then runs input,
 * asset completions, pending Start calls, Update, routines, LateUpdate, layout, rendering and the
 * end-of-frame work, in that order. Destroying takes two steps: QueueDestroy marks an object and
 * takes its components out of the update lists, and ProcessDestroys later calls the last hooks and
 * frees the memory. Removed list entries become null until CompactLists closes the gaps, so
 * components can come and go while a list is walked.
 */
#include "engine/core/Runtime.h"

#include <algorithm>
#include <exception>
#include <string_view>
#include <unordered_set>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
// Each Runtime remembers the one before it and puts it back when it ends, so nested runtimes must
// end in reverse order.
Runtime* current = nullptr;
// Goes up whenever current is set, so a kept value that no longer matches shows that the runtime
// has changed.
std::uint64_t generation = 0;

// Visits a parent before its children and reads the child count anew each round, so a child
// appended during the visit is reached too.
template <class F>
void ForEachInTree(GameObject* go, F&& f) {
    f(go);
    for (std::size_t i = 0; i < go->ChildCount(); ++i) ForEachInTree(go->Child(i), f);
}

// Runs one step of the frame. An exception it throws is reported and the frame goes on with the next
// step, as it does for routines: one faulty component does not stop the game.
template <class F>
void Guarded(std::string_view step, std::string_view where, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Error("{} of {} stopped on an exception: {}", step, where, e.what());
    } catch (...) {
        Log::Error("{} of {} stopped on an unknown exception", step, where);
    }
}

void RunStage(const std::function<void()>& stage, std::string_view name) {
    if (stage) Guarded(name, "the frame", stage);
}
}  // namespace

Runtime::Runtime(Clock& clock)
    : clock_(clock), startTime_(clock.Now()), lastFrameTime_(startTime_), previous_(current) {
    current = this;
    ++generation;
}

Runtime::~Runtime() {
    // Done while current still points here, so the hooks that Shutdown calls find this runtime.
    Shutdown();
    current = previous_;
    ++generation;
}

// Call it only while a Runtime exists; TryCurrent gives null when there is none.
Runtime& Runtime::Current() { return *current; }
Runtime* Runtime::TryCurrent() { return current; }
std::uint64_t Runtime::Generation() { return generation; }

void Runtime::RunFrame() {
    const double now = clock_.Now();
    // Caps the step after a long pause: with a maximum of 0.1 and 3 seconds since the last frame,
    // game time moves on by 0.1. The other 2.9 are dropped, because lastFrameTime_ takes the real
    // time.
    deltaTime_ = std::min(now - lastFrameTime_, maximumDeltaTime_);
    lastFrameTime_ = now;
    gameTime_ += deltaTime_;
    ++frameCount_;

    RunStage(stages_.input, "Input");
    RunStage(stages_.assetCompletions, "Asset completions");
    RunPendingStarts();
    // Index loops: a step may add components, which join from the next frame on.
    for (std::size_t i = 0, n = updateList_.size(); i < n; ++i) {
        Component* c = updateList_[i];
        // The entry is null when its component was unregistered, perhaps earlier in this very
        // walk.
        if (c && c->live_ && c->started_) Guarded("Update", c->Name(), [c] { c->Update(); });
    }
    routines_.ResumeFrame(frameCount_, gameTime_);
    for (std::size_t i = 0, n = lateUpdateList_.size(); i < n; ++i) {
        Component* c = lateUpdateList_[i];
        if (c && c->live_ && c->started_) Guarded("LateUpdate", c->Name(), [c] { c->LateUpdate(); });
    }
    RunStage(stages_.layout, "Layout");
    RunStage(stages_.render, "Render");
    RunEndOfFrame();
}

void Runtime::RunPendingStarts() {
    // Reads the size each round, so a component registered by a Start call gets its own Start in
    // the same pass, ahead of this frame's Update.
    for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i];
        if (c->live_ && !c->started_) {
            // Set before the call, so a Start that throws is not repeated on the next frame.
            c->started_ = true;
            Guarded("Start", c->Name(), [c] { c->Start(); });
        }
    }
    // Components that are not live yet stay queued until they are.
    std::erase_if(pendingStart_, [](Component* c) { return c->started_; });
}

// Routines go first, so what they destroy is freed in the same frame. A scene load is followed by
// a second pass for whatever it queued. The lists are compacted last, when RunFrame has finished
// walking them.
void Runtime::RunEndOfFrame() {
    routines_.ResumeEndOfFrame();
    ProcessDestroys();
    if (scenes_.ProcessPendingLoad()) ProcessDestroys();
    routines_.Sweep();
    CompactLists();
}

void Runtime::Register(Component* c) {
    if (c->wantsUpdate_) {
        // The slot records the component's place, so Unregister can clear the entry without a
        // search.
        c->updateSlot_ = static_cast<int>(updateList_.size());
        updateList_.push_back(c);
    }
    if (c->wantsLateUpdate_) {
        c->lateUpdateSlot_ = static_cast<int>(lateUpdateList_.size());
        lateUpdateList_.push_back(c);
    }
    pendingStart_.push_back(c);
}

// Clears the entries instead of erasing them: erasing would shift later components under a running
// loop and make their slots wrong. The slots go to -1, so a second call, as from finish after
// QueueDestroy, touches no entry.
void Runtime::Unregister(Component* c) {
    if (c->updateSlot_ >= 0) updateList_[static_cast<std::size_t>(c->updateSlot_)] = nullptr;
    if (c->lateUpdateSlot_ >= 0) lateUpdateList_[static_cast<std::size_t>(c->lateUpdateSlot_)] = nullptr;
    c->updateSlot_ = c->lateUpdateSlot_ = -1;
    listsDirty_ = true;
}

// Takes the whole tree out of the frame but calls no OnDisable or OnDestroy and frees nothing,
// since the caller may be a method of one of these very components.
void Runtime::QueueDestroy(Object* object) {
    auto mark = [this](Component* c) {
        c->destroyed_ = true;
        Unregister(c);
        c->EndSubscriptions();
        routines_.StopAll(c);  // a routine resumed later this frame would find its object gone
    };
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        ForEachInTree(go, [&](GameObject* g) {
            g->destroyed_ = true;
            for (std::size_t i = 0; i < g->ComponentCount(); ++i) mark(g->ComponentAt(i));
        });
    } else {
        // The cast relies on game objects and components being the only kinds of object queued.
        mark(static_cast<Component*>(object));
    }
    destroyQueue_.push_back(object);
}

void Runtime::ProcessDestroys() {
    // Loops because the hooks may destroy further objects, which land in the emptied queue and
    // form the next batch.
    while (!destroyQueue_.empty()) {
        std::vector<Object*> batch = std::move(destroyQueue_);
        destroyQueue_.clear();
        std::unordered_set<const GameObject*> queuedTrees;
        for (Object* o : batch)
            if (auto* go = dynamic_cast<GameObject*>(o)) queuedTrees.insert(go);
        // Tells whether a queued tree already includes this object. If a parent and its child are
        // both queued, only the parent goes into trees; otherwise the child's components would be
        // finished twice and its pointer would outlive it. For a component, its own object counts
        // as well, hence includeSelf.
        auto coveredBy = [&](const GameObject* go, bool includeSelf) {
            for (const GameObject* g = includeSelf ? go : go->Parent(); g; g = g->Parent())
                if (queuedTrees.count(g)) return true;
            return false;
        };
        std::vector<GameObject*> trees;
        std::vector<Component*> components;
        for (Object* o : batch) {
            if (auto* go = dynamic_cast<GameObject*>(o)) {
                if (!coveredBy(go, false)) trees.push_back(go);
            } else if (auto* c = static_cast<Component*>(o); !coveredBy(c->gameObject_, true)) {
                components.push_back(c);
            }
        }
        auto finish = [this](Component* c) {
            // Components added to a dying object after Destroy was called are marked here.
            c->destroyed_ = true;
            Unregister(c);
            if (c->live_) {
                // Cleared before the call, so OnDisable already sees the component as not live.
                c->live_ = false;
                Guarded("OnDisable", c->Name(), [c] { c->OnDisable(); });
            }
            // A component that was never awoken gets no OnDestroy.
            if (c->awoken_) Guarded("OnDestroy", c->Name(), [c] { c->OnDestroy(); });
            c->EndSubscriptions();  // also those made by OnDestroy, or on a component added after Destroy
            routines_.StopAll(c);
        };
        for (Component* c : components) finish(c);
        for (GameObject* root : trees)
            ForEachInTree(root, [&](GameObject* g) {
                g->destroyed_ = true;  // children made under it after Destroy was called
                for (std::size_t i = 0; i < g->ComponentCount(); ++i) finish(g->ComponentAt(i));
            });
        // Stopped routines and pending starts go before the memory does, since both hold plain
        // pointers to components.
        routines_.Sweep();
        std::erase_if(pendingStart_, [](Component* c) { return c->destroyed_; });
        for (Component* c : components) {
            auto& list = c->gameObject_->components_;
            // Erasing the unique_ptr deletes the component, so c must not be used after this.
            std::erase_if(list, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
        }
        for (GameObject* root : trees) root->DetachFromParent();  // the unique_ptr dies here
    }
}

void Runtime::CompactLists() {
    if (!listsDirty_) return;
    listsDirty_ = false;
    auto compact = [](std::vector<Component*>& list, int Component::*slot) {
        // Order is kept and the slots are renumbered: a list of A, null, B becomes A, B, and the
        // slot of B goes from 2 to 1.
        std::erase(list, nullptr);
        for (std::size_t i = 0; i < list.size(); ++i) list[i]->*slot = static_cast<int>(i);
    };
    compact(updateList_, &Component::updateSlot_);
    compact(lateUpdateList_, &Component::lateUpdateSlot_);
}

void Runtime::DeliverQuit(GameObject* go) {
    ForEachInTree(go, [](GameObject* g) {
        for (std::size_t i = 0; i < g->ComponentCount(); ++i) {
            Component* c = g->ComponentAt(i);
            if (c->awoken_ && !c->IsDestroyed()) Guarded("OnApplicationQuit", c->Name(), [c] { c->OnApplicationQuit(); });
        }
    });
}

void Runtime::Shutdown() {
    // Lets the destructor call Shutdown again after an explicit call without repeating the hooks.
    if (shutDown_) return;
    shutDown_ = true;
    quitting_ = true;
    // The quit hooks of both scenes run before any root is queued below, so no hook finds the
    // other scene already torn down by this shutdown.
    for (Scene* scene : {scenes_.active_.get(), scenes_.persistent_.get()})
        for (std::size_t i = 0; i < scene->roots_.size(); ++i) DeliverQuit(scene->roots_[i].get());
    for (Scene* scene : {scenes_.active_.get(), scenes_.persistent_.get()})
        for (std::size_t i = 0; i < scene->roots_.size(); ++i) Object::Destroy(scene->roots_[i].get());
    ProcessDestroys();
    routines_.Sweep();
}

}  // namespace engine
