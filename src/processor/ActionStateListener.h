#pragma once

// Told when the undo history, a snapshot slot or the copy buffer changed, so the top bar can
// refresh its undo, redo and slot buttons. Called synchronously on the thread that made the change
// (the message thread, apart from a host's state load, whose notification is posted there).

namespace ProductState
{
class ActionStateListener
{
public:
    virtual ~ActionStateListener() = default;
    virtual void productStateActionStateChanged() = 0;
};
} // namespace ProductState
