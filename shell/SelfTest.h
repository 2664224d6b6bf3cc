// A start-up hook for the end-to-end test: check the document, answer every question, quit.
#pragma once

namespace lexmoor {

class TLXMForm;

// When the environment holds LEXMOOR_SELFTEST=1, schedules one check of the document and the
// close of the window; message boxes are dismissed and a waiting check is cancelled.
void ScheduleSelfTest(TLXMForm* Form);

}  // namespace lexmoor
