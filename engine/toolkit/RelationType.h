#pragma once

namespace engine {

// How an object follows the size of another (a window follows the root): when the target grows by
// some pixels, the object grows by as many.
enum class RelationType { Width, Height, Size };

}  // namespace engine
