#pragma once

// What the voice check ends with; the speech setup reads it as its step's result.
namespace VoiceCheckExit {

// A Japanese voice is there.
constexpr int VoiceFound = 0;
// None was found, the speech service did not answer, or an open voice check did not answer:
// the voice check has said which.
constexpr int NoVoice = 1;
// Another voice check was open and has been brought to the front; this one looked for nothing.
constexpr int AlreadyOpen = 2;

} // namespace VoiceCheckExit
