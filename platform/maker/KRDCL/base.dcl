// The base prototypes every dialog file can use. Sizes are in character
// units of the dialog font.

default_dcl_settings : tile { audit_level = 1; }

// The tiles, with the defaults they start from.
button : button { fixed_height = true; is_enabled = true; }
edit_box : edit_box { edit_limit = 132; edit_width = 0; is_enabled = true; }
toggle : toggle { value = "0"; is_enabled = true; }
radio_button : radio_button { value = "0"; is_enabled = true; }
list_box : list_box { height = 10; width = 10; is_enabled = true; }
popup_list : popup_list { edit_width = 0; is_enabled = true; }
slider : slider { min_value = 0; max_value = 10000; small_increment = 1; big_increment = 1000;
                  layout = horizontal; is_enabled = true; }
image : image { color = 0; is_enabled = true; }
image_button : image_button { color = 0; is_enabled = true; }
text : text { is_enabled = true; }
text_part : text_part { is_enabled = true; }
spacer : spacer { }
spacer_0 : spacer { width = 0; height = 0; }
spacer_1 : spacer { width = 1; height = 1; }
row : row { }
column : column { }
boxed_row : boxed_row { }
boxed_column : boxed_column { }
radio_row : radio_row { }
radio_column : radio_column { }
boxed_radio_row : boxed_radio_row { }
boxed_radio_column : boxed_radio_column { }
concatenation : concatenation { }
paragraph : paragraph { }

// Buttons that end a dialog.
default_button : button { is_default = true; }
retirement_button : button { fixed_width = true; width = 11; alignment = centered; }
ok_button : retirement_button { label = "OK"; key = "accept"; is_default = true; }
cancel_button : retirement_button { label = "Cancel"; key = "cancel"; is_cancel = true; }
help_button : retirement_button { label = "&Help"; key = "help"; }
info_button : retirement_button { label = "&Info..."; key = "info"; }

// The tile where a dialog shows its errors.
errtile : text { label = ""; key = "error"; width = 35; is_error_tile = true; }

// The rows of buttons at the foot of a dialog.
ok_only : column { fixed_width = true; alignment = centered; : ok_button { is_cancel = true; } }
ok_cancel : column { : row { fixed_width = true; alignment = centered; ok_button; : spacer { width = 2; } cancel_button; } }
ok_cancel_help : column { : row { fixed_width = true; alignment = centered; ok_button; : spacer { width = 2; }
                                  cancel_button; : spacer { width = 2; } help_button; } }
ok_cancel_help_info : column { : row { fixed_width = true; alignment = centered; ok_button; : spacer { width = 2; }
                                       cancel_button; : spacer { width = 2; } help_button;
                                       : spacer { width = 2; } info_button; } }
ok_cancel_help_errtile : column { ok_cancel_help; errtile; }
