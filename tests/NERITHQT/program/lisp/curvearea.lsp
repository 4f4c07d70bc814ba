;;; AREAS draws a closed outline and a circle and labels each with its
;;; area and length from the curve functions.

(vl-load-com)

(defun area-label (e at)
  (entmake
    (list '(0 . "TEXT") (cons 10 at) '(40 . 1.0)
          (cons 1 (strcat (rtos (vlax-curve-getArea e) 2 2) " / "
                          (rtos (vlax-curve-getDistAtParam e (vlax-curve-getEndParam e)) 2 2)))
    )
  )
)

(defun C:AREAS (/ e)
  (entmake '((0 . "LWPOLYLINE") (100 . "AcDbEntity") (100 . "AcDbPolyline") (90 . 4) (70 . 1)
             (10 0.0 0.0) (10 20.0 0.0) (10 20.0 10.0) (10 0.0 10.0)))
  (setq e (entlast))
  (if (vlax-curve-isClosed e) (area-label e '(5.0 5.0 0.0)))
  (command "_.CIRCLE" '(50.0 0.0) 10.0)
  (area-label (entlast) '(45.0 0.0 0.0))
  (princ)
)
