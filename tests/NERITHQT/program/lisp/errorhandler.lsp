;;; SQUARE draws a square of lines; BADSQUARE fails half way.
;;; Both save the error handler and put it back, as shared programs do.

(defun sq-error (msg)
  (if (not (member msg '("Function cancelled" "quit / exit abort")))
    (princ (strcat "\nsquare failed: " msg))
  )
  (setq *error* olderr)
  (princ)
)

(defun C:SQUARE (/ olderr p)
  (setq olderr *error*
        *error* sq-error
  )
  (setq p '(0.0 0.0))
  (command "_.LINE" p '(10.0 0.0) '(10.0 10.0) '(0.0 10.0) "_C")
  (setq *error* olderr)
  (princ)
)

(defun C:BADSQUARE (/ olderr)
  (setq olderr *error*
        *error* sq-error
  )
  (command "_.LINE" '(20.0 0.0) '(30.0 0.0) "")
  (car 1)
  (command "_.LINE" '(20.0 0.0) '(20.0 10.0) "")
  (setq *error* olderr)
  (princ)
)
