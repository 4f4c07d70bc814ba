;;; A program that puts its own LINE in the built-in command's place: after
;;; UNDEFINE the name runs C:LINE, ".LINE" still reaches the built-in, and
;;; REDEFINE gives the name back.

(defun C:LINE ()
  (entmake '((0 . "CIRCLE") (10 0.0 0.0 0.0) (40 . 3.0)))
  (princ "\nthe program's LINE")
  (princ)
)

(command "_.UNDEFINE" "LINE")
