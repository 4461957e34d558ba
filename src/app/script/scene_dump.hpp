#pragma once
// The loaded scenes as an indented tree, for reading what a script can reach: each object's name
// with its index where siblings share it ("Network Player Score[2]", as a path names it),
// "(inactive)" when it is not active in the hierarchy, and its components' types.
#include <ostream>

namespace engine {
class Engine;
}

namespace app::script {

void DumpScenes(engine::Engine& engine, std::ostream& out);

}  // namespace app::script
