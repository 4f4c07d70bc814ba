;;; NOTE writes two texts with TEXT through COMMAND, then draws a line:
;;; each TEXT ends after its line.

(defun C:NOTE ()
  (command "_.TEXT" '(0.0 0.0) 2.5 0 "hello")
  (command "_.TEXT" '(0.0 -5.0) 2.5 0 "world")
  (command "_.LINE" '(0.0 -10.0) '(20.0 -10.0) "")
  (princ)
)
