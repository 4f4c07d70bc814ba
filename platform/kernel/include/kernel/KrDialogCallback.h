// What a dialog-language callback receives when a tile is used: the dialog,
// the tile, the tile's value, its client data, why it was called and, for an
// image button, where it was picked. The texts belong to the dialog library
// and live only while the callback runs.
#pragma once

// Why a tile's callback is called.
enum : int
{
  kDclReasonSelected = 1, // picked, or Enter in an edit box
  kDclReasonLostFocus = 2, // an edit box left, or a slider released after dragging
  kDclReasonDragged = 3,  // a slider moved while dragged
  kDclReasonDoubleClicked = 4 // a list box or an image button double-clicked
};

struct dcl_callback_packetW
{
  void* dialog;
  void* tile;
  const wchar_t* value;
  void* client_data;
  int reason;
  long x;
  long y;
};

// The same for a callback given through an 8-bit (A) operation: the value in
// the locale's code page.
struct dcl_callback_packetA
{
  void* dialog;
  void* tile;
  const char* value;
  void* client_data;
  int reason;
  long x;
  long y;
};
