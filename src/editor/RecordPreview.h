#pragma once

struct EditorContext;

// The preview of the open document's records.
class RecordPreview
{
public:
    explicit RecordPreview(EditorContext &context);

    // Makes the record at `position` current and shows it on the preview page; a record
    // that cannot be rendered shows why, never the record shown before.
    void YULAN(int position);

private:
    EditorContext &m_context;
};
