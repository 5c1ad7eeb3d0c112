/*
 * Keeps the edits in one list split at m_nDone: those before it are done, those from it on can be
 * redone. Undo and Redo shift that split by one and run the matching side of the edit, while Do
 * cuts off the redoable tail before it appends. Changed comes last, once list and index agree
 * again.
 */
#include "planner/edit_history.h"

#include <algorithm>
#include <utility>

void EditHistory::Do(Edit edit) {
    edit.redo();
    // An edit that ends at the clean point is not merged into: the saved state would then lie
    // inside an edit, where no Undo could land on it.
    const bool bMerge = m_bMergeOpen && edit.nMergeKey != 0 && m_nDone == m_edits.size() &&
                        m_nDone > 0 && m_edits[m_nDone - 1].nMergeKey == edit.nMergeKey &&
                        m_nClean != m_nDone;
    if (bMerge && m_edits[m_nDone - 1].nBefore == edit.nAfter) {
        // Back where the gesture began: nothing to undo. A later step starts a new edit.
        m_edits.pop_back();
        --m_nDone;
        m_bMergeOpen = false;
        Changed();
        return;
    }
    if (bMerge) {
        Edit& last = m_edits[m_nDone - 1];
        last.redo = std::move(edit.redo);
        last.text = std::move(edit.text);
        last.nAfter = edit.nAfter;
        last.redoRecord = std::move(edit.redoRecord);
    } else {
        m_edits.resize(m_nDone);
        // The clean point lay among the edits just dropped, so no Redo can lead back to it.
        if (m_nClean && *m_nClean > m_nDone)
            m_nClean.reset();
        m_edits.push_back(std::move(edit));
        ++m_nDone;
    }
    m_bMergeOpen = m_edits.back().nMergeKey != 0;
    Changed();
}

void EditHistory::Undo() {
    if (!CanUndo())
        return;
    m_bMergeOpen = false;
    m_edits[--m_nDone].undo();
    Changed();
}

void EditHistory::Redo() {
    if (!CanRedo())
        return;
    m_bMergeOpen = false;
    m_edits[m_nDone++].redo();
    Changed();
}

void EditHistory::Clear() {
    m_edits.clear();
    m_nDone = 0;
    m_nClean = 0;
    m_bMergeOpen = false;
    Changed();
}

void EditHistory::SetClean() {
    m_nClean = m_nDone;
    m_bMergeOpen = false;
    Changed();
}

void EditHistory::Restore(Kept kept) {
    m_edits = std::move(kept.edits);
    m_nDone = std::min(kept.nDone, m_edits.size());
    m_nClean = kept.nClean && *kept.nClean <= m_edits.size() ? kept.nClean : std::nullopt;
    m_bMergeOpen = false;
    Changed();
}
