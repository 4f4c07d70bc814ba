;;; ROW5 draws five circles inside UNDO BEgin and End; ROW3 draws three
;;; without. Either is taken back by one U.

(defun C:ROW5 (/ i)
  (command "_.UNDO" "_BE")
  (setq i 0)
  (repeat 5
    (command "_.CIRCLE" (list (* i 10.0) 0.0) 2.0)
    (setq i (1+ i))
  )
  (command "_.UNDO" "_E")
  (princ)
)

(defun C:ROW3 (/ i)
  (setq i 0)
  (repeat 3
    (command "_.CIRCLE" (list (* i 10.0) 20.0) 1.0)
    (setq i (1+ i))
  )
  (princ)
)
