#pragma once

#include <functional>

#include "base/Types.h"

// A handler bound to one object and one of its member functions; empty until assigned.
// Calling an empty handler does nothing, so owners can fire it without checking.
class TNotifyEvent {
public:
    TNotifyEvent() = default;

    template <class T>
    TNotifyEvent(T* object, void (T::*method)(TObject* sender))
    {
        if (object != nullptr && method != nullptr) {
            FCall = [object, method](TObject* sender) { (object->*method)(sender); };
        }
    }

    explicit operator bool() const { return static_cast<bool>(FCall); }

    void operator()(TObject* sender) const
    {
        if (FCall) {
            FCall(sender);
        }
    }

private:
    std::function<void(TObject*)> FCall;
};
