#pragma once
// How a placement hands the ads package its callback. The package may answer at once, frames later,
// or after the placement's scene has gone; and a faulty one might answer twice. The wrapped callback
// runs the placement's handler the first time it is called and only while the placement exists.
#include <memory>

#include "platform/engine/engine.hpp"

template <class Owner, class Arg>
auto AnswerOnce(Owner& owner, void (Owner::*handler)(Arg)) {
  return [self = engine::Handle<Owner>(&owner), handler, answered = std::make_shared<bool>(false)](Arg value) {
    if (*answered) return;
    *answered = true;
    if (Owner* placement = self.get()) (placement->*handler)(value);
  };
}
