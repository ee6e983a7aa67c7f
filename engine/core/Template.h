#pragma once
// Templates ("prefabs") are factories: a function that builds an object tree under a parent and
// returns its main component. Instantiate calls it.
#include <functional>

namespace engine {

class GameObject;

template <class T>
using Template = std::function<T*(GameObject* parent)>;

template <class T>
T* Instantiate(const Template<T>& factory, GameObject* parent) {
    return factory ? factory(parent) : nullptr;
}

}  // namespace engine
