#pragma once

// The kit's own text of a result or message code below 839, or null when the code has none.
const wchar_t* odrxMessageText(unsigned int code);
