#pragma once

#include <stdexcept>

namespace platform {

class TorchError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The camera's flash light, used as a torch.
//
// A backend must implement SetOn, throwing TorchError when there is no torch or switching
// fails (callers catch and log), and IsOn, the state after the last successful switch.
class Torch {
public:
    virtual ~Torch() = default;
    virtual void SetOn(bool on) = 0;
    virtual bool IsOn() const = 0;
};

}  // namespace platform
