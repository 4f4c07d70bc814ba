// Operating-system services of the program; the services themselves live beside this file.
