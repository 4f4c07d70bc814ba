// A dialog that asks for a name, a colour and whether to keep them.
ask : dialog {
  label = "Ask";
  initial_focus = "name";
  : edit_box { key = "name"; label = "Name:"; edit_width = 20; }
  : list_box { key = "colour"; label = "Colour"; height = 5; width = 20; }
  : toggle { key = "keep"; label = "Keep"; }
  ok_cancel;
}
