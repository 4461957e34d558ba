#pragma once
// Resource paths name assets inside the asset folder ("Player Cars/Coupe", "Settings"). They come
// from data files and from the network, so they are checked before they reach the file system.
#include <optional>
#include <string_view>

namespace engine {

// Why `path` is not a resource path, or nothing when it is one: '/'-separated, relative, every
// component non-empty and neither "." nor "..", no backslash and no NUL. Such a path can never
// leave the folder it is looked up in.
std::optional<std::string_view> ResourcePathProblem(std::string_view path);

}  // namespace engine
