#pragma once

// The component of a popup whose contents are set up from a data object before it opens.
template <class T>
class IParametricWindow {
public:
    virtual ~IParametricWindow() = default;
    virtual void Setup(T data) = 0;
};
