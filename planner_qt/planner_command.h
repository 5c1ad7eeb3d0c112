#pragma once

#include <QUndoCommand>
#include <functional>
#include <utility>

// One user action on the undo stack, as a pair of steps that restore each other. The
// model builds them from the state before and after, so every kind of edit is undone the
// same way. A command for a change already on screen (the end of a drag) skips its first
// redo.
class PlannerCommand : public QUndoCommand {
public:
    enum class FirstRedo { Apply, AlreadyApplied };

    PlannerCommand(const QString& text, std::function<void()> redo, std::function<void()> undo,
                   FirstRedo firstRedo = FirstRedo::Apply)
        : QUndoCommand(text), m_redo(std::move(redo)), m_undo(std::move(undo)),
          m_bSkipRedo(firstRedo == FirstRedo::AlreadyApplied) {}

    void redo() override {
        if (!std::exchange(m_bSkipRedo, false))
            m_redo();
    }
    void undo() override { m_undo(); }

private:
    std::function<void()> m_redo;
    std::function<void()> m_undo;
    bool m_bSkipRedo;
};
