#pragma once
#include "game/Base/MonoSingleton.h"

namespace game {

// A manager single instance whose object survives scene loads.
template <class T>
class PersistentMonoSingleton : public MonoSingleton<T> {
protected:
    void Awake() override {
        MonoSingleton<T>::Awake();
        if (MonoSingleton<T>::IsInstance(this))
            engine::Object::DontDestroyOnLoad(this->gameObject());
    }
};

}  // namespace game
