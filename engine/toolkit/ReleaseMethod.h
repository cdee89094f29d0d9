#pragma once

namespace engine {

// How the toolkit lets go of a package texture or sound it no longer needs.
enum class ReleaseMethod {
    Drop,    // forget it; whoever loaded it keeps it
    Custom,  // raise the package's custom release event, whose handler gives it back to where it came from
};

}  // namespace engine
