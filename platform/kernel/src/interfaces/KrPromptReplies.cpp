#include <kernel/KrPromptReplies.h>

CKrPromptReplies::~CKrPromptReplies() = default;
