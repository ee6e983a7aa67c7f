#pragma once
// Runtime: the running engine. It owns the scenes, the frame loop's lists and the routines, and reads
// time from a Clock. Exactly one is current at a time; the static facades (SceneManager, Time,
// Application, Object::Destroy) reach it through Runtime::Current().
//
// Frame order: input -> asset completions -> pending Starts -> Update -> routines -> LateUpdate -> layout -> render ->
// end of frame (end-of-frame routines, deferred destroys, scene switch).
#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneManager.h"

namespace engine {

class Component;
class GameObject;
class Object;

// Work that other engine parts plug into the frame (input from the host, UI layout, drawing).
struct FrameStages {
    std::function<void()> input;
    std::function<void()> assetCompletions;  // the asset store's finished loads, right after input
    std::function<void()> layout;
    std::function<void()> render;
};

class Runtime {
public:
    explicit Runtime(Clock& clock);
    ~Runtime();  // sends OnApplicationQuit unless Shutdown ran, then destroys every object
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();
    static Runtime* TryCurrent();
    // Changes with every Runtime made, so class-wide state (single instances) can tell a new run.
    static std::uint64_t Generation();

    void RunFrame();
    // Ends the run: OnApplicationQuit to every component, then every object is destroyed.
    void Shutdown();

    FrameStages& Stages() { return stages_; }
    SceneManager& Scenes() { return scenes_; }
    RoutineScheduler& Routines() { return routines_; }

    std::uint64_t FrameCount() const { return frameCount_; }
    double DeltaTime() const { return deltaTime_; }
    double GameTime() const { return gameTime_; }
    double RealtimeSinceStartup() const { return clock_.Now() - startTime_; }
    double MaximumDeltaTime() const { return maximumDeltaTime_; }

    void RequestQuit() { quitRequested_ = true; }  // from any thread (a quit signal)
    bool QuitRequested() const { return quitRequested_; }
    bool IsQuitting() const { return quitting_; }

    int TargetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    int VSyncCount() const { return vSyncCount_; }
    void SetVSyncCount(int count) { vSyncCount_ = count; }

    std::size_t UpdateListSize() const { return updateList_.size(); }

private:
    friend class Component;
    friend class GameObject;
    friend class Object;
    friend class SceneManager;

    void Register(Component* c);
    void Unregister(Component* c);
    void QueueDestroy(Object* object);
    void RunPendingStarts();
    void RunEndOfFrame();
    void ProcessDestroys();
    void CompactLists();
    void DestroyTreeNow(GameObject* root);  // callbacks of a whole subtree, then deletion
    void DeliverQuit(GameObject* go);

    Clock& clock_;
    double startTime_;
    double lastFrameTime_;
    double deltaTime_ = 0;
    double gameTime_ = 0;
    double maximumDeltaTime_ = 1.0 / 3.0;
    std::uint64_t frameCount_ = 0;
    int targetFrameRate_ = -1;
    int vSyncCount_ = 1;
    std::atomic<bool> quitRequested_ = false;
    bool quitting_ = false;
    bool shutDown_ = false;

    FrameStages stages_;
    SceneManager scenes_;
    RoutineScheduler routines_;
    std::vector<Component*> updateList_;
    std::vector<Component*> lateUpdateList_;
    std::vector<Component*> pendingStart_;
    std::vector<Object*> destroyQueue_;
    bool listsDirty_ = false;
    Runtime* previous_;
};

}  // namespace engine
