// The creation-time check of the references a scene gives a component. A builder sets a
// component's references before its onCreate runs; the component checks there the ones it
// needs and each one left unset is logged once, by name:
//   engine::Wiring(*this, "UIManager").need("MusicSlider", MusicSlider).need("Panels", Panels);
// writes "UIManager: MusicSlider is not set" for a null reference, and for a list that is empty
// or holds a null entry "UIManager: Panels is not set" or "UIManager: Panels[2] is not set". The
// component still tests the reference where it uses it; the check only makes a wiring mistake
// show as a line at the scene's start instead of as an effect that silently never happens.
#pragma once

#include <fmt/format.h>

#include <memory>
#include <string_view>
#include <vector>

#include "engine/behaviour.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/runtime.h"

namespace engine {

class Wiring {
  public:
    Wiring(const Component& component, std::string_view className)
        : log_(component.runtime().log()), className_(className) {}

    template <class T>
    Wiring& need(std::string_view field, const Ref<T>& reference) {
        if (!reference) missing(field);
        return *this;
    }
    template <class T>
    Wiring& need(std::string_view field, const T* pointer) {
        if (!pointer) missing(field);
        return *this;
    }
    template <class T>
    Wiring& need(std::string_view field, const std::shared_ptr<T>& shared) {
        if (!shared) missing(field);
        return *this;
    }
    template <class T>
    Wiring& need(std::string_view field, const std::vector<Ref<T>>& list) {
        if (list.empty()) missing(field);
        for (std::size_t i = 0; i < list.size(); ++i)
            if (!list[i]) log_.writef("{}: {}[{}] is not set", className_, field, i);
        return *this;
    }

  private:
    void missing(std::string_view field) { log_.writef("{}: {} is not set", className_, field); }

    Log& log_;
    std::string_view className_;
};

}  // namespace engine
