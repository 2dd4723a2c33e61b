#pragma once

#include <functional>

#include "base/Types.h"

// A handler like TNotifyEvent that also receives what happened, so that a listener need not
// read it back from the sender's fields. Empty until assigned; calling an empty handler does
// nothing.
template <class TData>
class TDataEvent {
public:
    TDataEvent() = default;

    template <class T>
    TDataEvent(T* object, void (T::*method)(TObject* sender, const TData& data))
    {
        if (object != nullptr && method != nullptr) {
            FCall = [object, method](TObject* sender, const TData& data) { (object->*method)(sender, data); };
        }
    }

    explicit operator bool() const { return static_cast<bool>(FCall); }

    void operator()(TObject* sender, const TData& data) const
    {
        if (FCall) {
            FCall(sender, data);
        }
    }

private:
    std::function<void(TObject*, const TData&)> FCall;
};
