#pragma once

class CommandFailureGuard;
class LinkDispatcher;
class LookupRunner;
class Notebook;
class NotebookTransfer;
class PageFrame;

// Adds the notebook's link words to the dispatcher, in the order of the command table:
// "TIANJIASHENGCI", "TIANJIASHENGCIB" (with the notebook key of the current history step),
// "SHENGCIBEN", "SHANCHUSHENGCIBEN-", "SHANCHUSHENGCIBENB-", "DAOCHUSHENGCIBEN",
// "DAOCHUSHENGCIBEN-", "DAORUSHENGCIBEN". Each runs under `guard`, so a failure inside ends
// in a message page (export and import with their own failure texts). The page build and the
// wait for another program's lock let window events run, so every command that uses the
// notebook's file runs through `lookups`, one lookup at a time.
void registerNotebookCommands(LinkDispatcher &dispatcher, PageFrame &frame, LookupRunner &lookups,
                              CommandFailureGuard &guard, Notebook &notebook, NotebookTransfer &transfer);
