#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// Undo and redo for the planner, with no toolkit: each user action is an edit that can do and
// undo itself, kept in order. Steps of one gesture (a drag) share a merge key and become one
// edit, so that one Undo takes the whole gesture back.
class EditHistory {
public:
    struct Edit {
        std::string text; // what the Edit menu names: "Move Rome"
        std::function<void()> redo;
        std::function<void()> undo;
        // Edits done one after another with the same key, other than 0, are merged: the first
        // one's undo, the last one's redo.
        int nMergeKey = 0;
        // For merged edits, where the document stands before and after the edit, as the
        // editor names it (a city's position): a gesture that comes back to where it began
        // leaves no edit behind.
        long long nBefore = 0;
        long long nAfter = 0;
        // What redo and undo do, as the editor writes it down to keep the edit across a reload
        // of the page and makes it again from (EmpireEditor::WriteHistory).
        std::string redoRecord;
        std::string undoRecord;
    };

    // Does the edit and keeps it; whatever could be redone is dropped.
    void Do(Edit edit);
    void Undo();
    void Redo();
    bool CanUndo() const { return m_nDone > 0; }
    bool CanRedo() const { return m_nDone < m_edits.size(); }
    // How many edits Undo can take back, one after another.
    std::size_t UndoCount() const { return m_nDone; }
    // The text of the edit Undo or Redo would take back or do again, or empty.
    std::string UndoText() const { return CanUndo() ? m_edits[m_nDone - 1].text : std::string(); }
    std::string RedoText() const { return CanRedo() ? m_edits[m_nDone].text : std::string(); }
    // Ends the gesture under way: a later edit with the same key starts an edit of its own.
    void EndMerge() { m_bMergeOpen = false; }

    // Forgets every edit (another document is opened); the history is clean again.
    void Clear();
    // The document matches its file at this point of the history.
    void SetClean();
    bool IsClean() const { return m_nClean == m_nDone; }

    // The edits as they stand, where the history stands among them and where the document
    // matched its file, for keeping them; Restore takes back what was kept, the edits before
    // nDone being done already.
    const std::vector<Edit>& Edits() const { return m_edits; }
    std::optional<std::size_t> CleanAt() const { return m_nClean; }
    struct Kept {
        std::vector<Edit> edits;
        std::size_t nDone = 0;
        std::optional<std::size_t> nClean;
    };
    void Restore(Kept kept);

    // Told after every change of what the history holds or where it stands.
    std::function<void()> onChanged;

private:
    void Changed() const {
        if (onChanged)
            onChanged();
    }

    std::vector<Edit> m_edits;
    std::size_t m_nDone = 0; // the edits before this are done
    // Where the document matched its file; nothing once that point was dropped.
    std::optional<std::size_t> m_nClean = 0;
    bool m_bMergeOpen = false;
};
