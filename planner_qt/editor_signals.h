#pragma once

#include <QObject>

#include "planner/empire_editor.h"

// The editor's notifications as Qt signals, for the window's table, map and panels: a
// connection ends with the widget, where an observer would have to leave the editor itself.
// Connected directly, so that a view hears of a change while the editor makes it.
class EditorSignals : public QObject, private EditorObserver {
    Q_OBJECT

public:
    explicit EditorSignals(EmpireEditor& editor) : m_editor(editor) { editor.AddObserver(*this); }
    ~EditorSignals() override { m_editor.RemoveObserver(*this); }

    EmpireEditor& Editor() const { return m_editor; }

signals:
    void AboutToChange(const EditorChange& change);
    void HasChanged(const EditorChange& change);

private:
    void WillChange(const EditorChange& change) override { emit AboutToChange(change); }
    void Changed(const EditorChange& change) override { emit HasChanged(change); }

    EmpireEditor& m_editor;
};
