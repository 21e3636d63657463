#pragma once

class LinkDispatcher;
class LookupRunner;
class Notebook;
class NotebookTransfer;
class PageFrame;

// Adds the notebook's link words to the dispatcher, in the order of the command table:
// "TIANJIASHENGCI", "TIANJIASHENGCIB" (with the notebook key of the current history step),
// "SHENGCIBEN", "SHANCHUSHENGCIBEN-", "SHANCHUSHENGCIBENB-", "DAOCHUSHENGCIBEN",
// "DAOCHUSHENGCIBEN-", "DAORUSHENGCIBEN". The page build lets window events run, so it runs
// through `lookups`, one lookup at a time.
void registerNotebookCommands(LinkDispatcher &dispatcher, PageFrame &frame, LookupRunner &lookups,
                              Notebook &notebook, NotebookTransfer &transfer);
